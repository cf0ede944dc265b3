/*
 * Maps keyboard usage numbers to short key names and back, and maps mouse button names to their
 * codes. The usage table is built once, sorted by usage, and shared through named(). name() finds
 * a usage by binary search, and usage() scans the table from the top, because some names appear
 * twice. Lookups that find nothing return an empty view or -1.
 */
#include "keyusages.h"

#include <algorithm>
#include <deque>
#include <string>

namespace keyusages {
namespace {

// Names made at run time ("A", "F13", "KP 7") live in a deque, whose elements stay where
// they are, so that the table can hand out views of them.
std::vector<std::pair<int, std::string_view>> buildTable()
{
    // The deque is static, so the made names outlive the table. push_back never moves existing
    // elements, so the views already taken stay valid.
    static std::deque<std::string> made;
    std::vector<std::pair<int, std::string_view>> table;
    auto add = [&table](int usage, std::string_view text) { table.emplace_back(usage, text); };
    auto addMade = [&](int usage, std::string text) {
        made.push_back(std::move(text));
        add(usage, made.back());
    };
    // Letters A to Z take usages 0x04 to 0x1D.
    for (int i = 0; i < 26; ++i)
        addMade(0x04 + i, std::string(1, static_cast<char>('A' + i)));
    // Digits 1 to 9 take 0x1E to 0x26, and 0 follows at 0x27.
    for (int i = 1; i <= 9; ++i)
        addMade(0x1D + i, std::to_string(i));
    add(0x27, "0");
    // String literals live for the whole program, so views of them need no storage of their own.
    static constexpr std::pair<int, const char *> fixed[] = {
        {0x28, "Enter"},    {0x29, "Esc"},    {0x2A, "Back"},    {0x2B, "Tab"},
        {0x2C, "Space"},    {0x2D, "- _"},    {0x2E, "= +"},     {0x2F, "[ {"},
        {0x30, "] }"},      {0x31, "\\ |"},   {0x32, "\\ |"},    {0x33, "; :"},
        {0x34, "' \""},     {0x35, "` ~"},    {0x36, ", <"},     {0x37, ". >"},
        {0x38, "/ ?"},      {0x39, "Caps"},   {0x46, "Prt"},     {0x47, "Scr"},
        {0x48, "Pau"},      {0x49, "Ins"},    {0x4A, "Hom"},     {0x4B, "PgU"},
        {0x4C, "Del"},      {0x4D, "End"},    {0x4E, "PgD"},     {0x4F, "\u25BA"},
        {0x50, "\u25C4"},   {0x51, "\u25BC"}, {0x52, "\u25B2"},  {0x53, "Num"},
        {0x54, "KP /"},     {0x55, "KP *"},   {0x56, "KP -"},    {0x57, "KP +"},
        {0x58, "KP Enter"}, {0x62, "KP 0"},   {0x63, "KP ."},    {0x64, "Eur 2"},
        {0x65, "App"},      {0x66, "Power"},  {0x67, "KP ="},    {0x85, "Keypad"},
        {0x87, "Int'l 1"},  {0x88, "Intl'2"}, {0x89, "Int'l 2"}, {0x8A, "Int'l 4"},
        {0x8B, "Int'l 5"},  {0x90, "Lang 1"}, {0x91, "Lang 2"},  {0xE0, "L Ctrl"},
        {0xE1, "L Shift"},  {0xE2, "L Alt"},  {0xE3, "L Win"},   {0xE4, "R Ctrl"},
        {0xE5, "R Shift"},  {0xE6, "R Alt"},  {0xE7, "R Win"},
    };
    for (const auto &[usage, text] : fixed)
        add(usage, text);
    // F1 to F12 take 0x3A to 0x45, and F13 to F24 take 0x68 to 0x73.
    for (int i = 1; i <= 12; ++i) {
        addMade(0x39 + i, "F" + std::to_string(i));
        addMade(0x67 + i, "F" + std::to_string(12 + i));
    }
    // Keypad digits 1 to 9 take 0x59 to 0x61.
    for (int i = 1; i <= 9; ++i)
        addMade(0x58 + i, "KP " + std::to_string(i));
    // The names are added out of order, and the binary search in name() needs the table sorted by
    // usage.
    std::sort(table.begin(), table.end());
    return table;
}

} // namespace

const std::vector<std::pair<int, std::string_view>> &named()
{
    // Built on the first call only; later calls return the same table.
    static const std::vector<std::pair<int, std::string_view>> table = buildTable();
    return table;
}

std::string_view name(int usage)
{
    const auto &table = named();
    // Finds the first entry whose usage is not below the one asked for: 0x05 finds "B", and a
    // usage absent from the table gives an empty view.
    const auto found = std::lower_bound(table.begin(), table.end(), usage,
                                        [](const auto &entry, int u) { return entry.first < u; });
    return found != table.end() && found->first == usage ? found->second : std::string_view();
}

int usage(std::string_view name)
{
    const auto &table = named();
    // From the highest usage down, so that a shared name gives the higher usage.
    const auto found = std::find_if(table.rbegin(), table.rend(),
                                    [name](const auto &entry) { return entry.second == name; });
    return found != table.rend() ? found->first : -1;
}

const std::vector<std::pair<std::string_view, int>> &mouseButtons()
{
    // Mouse button names mapped to the b2 value of the mouse button codes in buttonfunctions.
    static const std::vector<std::pair<std::string_view, int>> table = {
        {"MS-L", 0xF0}, {"MS-R", 0xF1}, {"MS-M", 0xF2}, {"MS-B4", 0xF3}, {"MS-B5", 0xF4}};
    return table;
}

int mouseCode(std::string_view name)
{
    // A linear search; an unknown name gives -1.
    for (const auto &[text, code] : mouseButtons())
        if (text == name)
            return code;
    return -1;
}

} // namespace keyusages
