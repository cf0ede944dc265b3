.pragma library

// The English texts of the screens. A translation from ./modules/i18n/<langCode>.ini replaces a
// table index for index, so an entry keeps its place even where it reads oddly; empty entries
// are reserved places that a translation leaves empty too.

// Main window (language group "main").
var mainLang = [
    "Axis Sensitivity",         // 0
    "x-Axis",
    "y-Axis",
    "DPI Setting",
    "Lighting",
    "Static",                   // 5
    "Breath",
    "Neon",
    "Streamer",
    "Report rate",
    "Mouse Speed",              // 10
    "Double-Click Speed",
    "Scroll Speed",
    "Slow",
    "Fast",
    "Number of Rows",           // 15
    "Scroll one Screen",
    "Top View",
    "Side View",
    "Profiles",
    "New",                      // 20
    "Delete",
    "Edit",
    "Copy",
    "Load",
    "Save",                     // 25
    "Reset",
    "Reset Factory Settings",
    "OK",
    "Cancel",
    "Select Color",             // 30
    "Define Color",
    "Disable",
    "",
    ""
];

// Button list ("keyMatrix"): 0, 2 and 4 are prefixes and end with a blank; 2 labels a single key.
var keyMatrixLang = [
    "Macro: ",                  // 0
    "Deactivated",
    "Key: ",
    "Button Assignment",
    "Button ",
    "Fire Key",                 // 5
    "",
    "",
    "",
    ""
];

// Button-function menu ("keyMenu"); 3, 4 and 12 are not shown by the menu.
var keyMenuLang = [
    "Left Button",              // 0
    "Right Button",
    "Middle Button",
    "Auto Run",
    "Fire Mode",
    "Fire key",                 // 5
    "DPI Setting +",
    "Multimedia +",
    "Basic Commands +",
    "Additional Commands +",
    "Assign Keyboard Key",      // 10
    "Macro",
    "Gun Management",
    "Deactivated",
    "DPI +",
    "DPI -",                    // 15
    "DPI LOOP",
    "Media Player",
    "Next Track",
    "Previous Track",
    "Stop",                     // 20
    "Play/Pause",
    "Mute",
    "Volume Up",
    "Volume Down",
    "New",                      // 25
    "Cut",
    "Copy",
    "Paste",
    "Save",
    "Print",                    // 30
    "Find",
    "Redo",
    "Undo",
    "Select All",
    "My Computer",              // 35
    "Web Home",
    "Search Computer",
    "Maximize",
    "Minimize",
    "Show Desktop",             // 40
    "Run",
    "Forward",
    "Back",
    ""
];

// Macro editor ("macroEditor"): 12 to 17 are the sequence's context menu.
var macroEditorLang = [
    "Macro Manager",            // 0
    "Macro",
    "Sequence",
    "Options",
    "Start Record",
    "Stop Record",              // 5
    "Rec Time",
    "Loops Timer",
    "New",
    "Delete",
    "OK",                       // 10
    "Cancel",
    "Delete",
    "Insert Left Button",
    "Insert Middle Button",
    "Insert Right Button",      // 15
    "Insert Delay",
    "Insert Keys",
    "Cancel the record ?",
    ""
];

// Recoil presets ("gunControl"): title, preset list heading, the labels of a preset's fields in
// the order the presets hold them (name, trigger, interval, X, Y, run times) with the hint for
// run times, then the buttons.
var gunControlLang = [
    "Gun Management",           // 0
    "Presets",
    "Preset Name",
    "Trigger Button",
    "Interval (ms)",
    "X Deviation",              // 5
    "Y Deviation",
    "Run Times",
    "0 = Unlimited",
    "New",
    "Delete",                   // 10
    "Save",
    "OK",
    "Cancel",
    ""
];

// Macro chooser ("macroKey"); 5 to 8 also serve the key capture.
var macroKeyLang = [
    "Macro Key",                // 0
    "Select Macro",
    "Macro runs once after\npressing button",
    "Macro loops until any\nbutton is pressed",
    "Macro loops until button\nis released",
    "OK",                       // 5
    "Cancel",
    "Key",
    "Please assign a Key",
    "Null Macro",
    "No macros yet: create one in the Macro Manager", // 10
    "One key only: Ctrl, Shift and Alt count as keys of their own"
];

// Tray notices of the eight DPI stages ("other"); the program appends " <dpi value>".
var otherLang = [
    "DPI Switch to",
    "DPI Switch to",
    "DPI Switch to",
    "DPI Switch to",
    "DPI Switch to",
    "DPI Switch to",
    "DPI Switch to",
    "DPI Switch to"
];
