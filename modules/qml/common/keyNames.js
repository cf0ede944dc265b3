.pragma library

// Names of the USB HID keyboard usages that the button and macro screens show, and the labels of
// the function codes that the button list shows, one table per language.

function buildKeyNames() {
    var names = {}
    var i
    for (i = 0; i < 26; ++i)
        names[0x04 + i] = String.fromCharCode(0x41 + i)                  // A to Z
    for (i = 1; i <= 9; ++i)
        names[0x1D + i] = String(i)
    names[0x27] = "0"
    var fixed = {
        0x28: "Enter", 0x29: "Esc", 0x2A: "Back", 0x2B: "Tab", 0x2C: "Space", 0x2D: "- _",
        0x2E: "= +", 0x2F: "[ {", 0x30: "] }", 0x31: "\\ |", 0x32: "\\ |", 0x33: "; :",
        0x34: "' \"", 0x35: "` ~", 0x36: ", <", 0x37: ". >", 0x38: "/ ?", 0x39: "Caps",
        0x46: "Prt", 0x47: "Scr", 0x48: "Pau", 0x49: "Ins", 0x4A: "Hom", 0x4B: "PgU", 0x4C: "Del",
        0x4D: "End", 0x4E: "PgD", 0x4F: "►", 0x50: "◄", 0x51: "▼", 0x52: "▲", 0x53: "Num",
        0x54: "KP /", 0x55: "KP *", 0x56: "KP -", 0x57: "KP +", 0x58: "KP Enter", 0x62: "KP 0",
        0x63: "KP .", 0x64: "Eur 2", 0x65: "App", 0x66: "Power", 0x67: "KP =",
        0x85: "Keypad", 0x87: "Int'l 1", 0x88: "Intl'2", 0x89: "Int'l 2", 0x8A: "Int'l 4",
        0x8B: "Int'l 5", 0x90: "Lang 1", 0x91: "Lang 2",
        0xE0: "L Ctrl", 0xE1: "L Shift", 0xE2: "L Alt", 0xE3: "L Win", 0xE4: "R Ctrl",
        0xE5: "R Shift", 0xE6: "R Alt", 0xE7: "R Win"
    }
    for (var code in fixed)
        names[code] = fixed[code]
    for (i = 1; i <= 12; ++i) {
        names[0x39 + i] = "F" + i
        names[0x67 + i] = "F" + (12 + i)
    }
    for (i = 1; i <= 9; ++i)
        names[0x58 + i] = "KP " + i
    return names
}

// Usage -> name: 128 entries.
var keycode2str = buildKeyNames()

// Name -> usage. Usages 0x31 and 0x32 share their name; the higher one wins.
var str2keycode = (function () {
    var codes = {}
    var usages = Object.keys(keycode2str).map(Number).sort(function (a, b) { return a - b })
    for (var i = 0; i < usages.length; ++i)
        codes[keycode2str[usages[i]]] = usages[i]
    return codes
})()

// Mouse-button names of the macro steps.
var str2mousecode = { "MS-L": 0xF0, "MS-R": 0xF1, "MS-M": 0xF2, "MS-B4": 0xF3, "MS-B5": 0xF4 }

// Function code -> label: English, Simplified Chinese, Russian, Traditional Chinese.
var functionLabels = [
    ["0100f000", "Left Button", "左键", "левую кнопку", "左鍵"],
    ["0100f100", "Right Button", "右键", "Правая кнопка", "右鍵"],
    ["0100f200", "Middle Button", "中键", "Средняя клавиша", "中鍵"],
    ["0100f400", "Forward", "前进", "Вперед", "前進"],
    ["0100f300", "Back", "后退", "Назад", "後退"],
    ["0f002e00", "Auto Run", "自动奔跑", "Автоматический запуск", "自動奔跑"],
    ["0f000500", "Fire Mode", "开火模式", "Режим огня", "開火模式"],
    ["0af01e02", "Double Click", "双击", "Двойной щелчок", "按兩下"],
    ["07000100", "DPI +", "DPI +", "DPI +", "DPI +"],
    ["07000200", "DPI -", "DPI -", "DPI -", "DPI -"],
    ["07000300", "DPI LOOP", "DPI LOOP", "круговорот DPI", "DPI LOOP"],
    ["03008301", "Media Player", "多媒体播放键", "проигрыватель", "多媒體播放鍵"],
    ["0300b500", "Next Track", "下一首", "Следующая песня", "下一首"],
    ["0300b600", "Previous Track", "上一首", "Предыдущая песня", "上一首"],
    ["0300b700", "Stop", "停止", "Остановка", "停止"],
    ["0300cd00", "Play/Pause", "播放/暂停", "Воспроизведение/пауза", "播放/暫停"],
    ["0300e200", "Mute", "静音", "Отключение звука", "靜音"],
    ["0300e900", "Volume Up", "音量+", "Объем +", "音量+"],
    ["0300ea00", "Volume Down", "音量-", "Объем -", "音量-"],
    ["0000e011", "New", "新建", "Новый", "新建"],
    ["0000e01b", "Cut", "剪切", "Вырезать", "剪切"],
    ["0000e006", "Copy", "复制", "Копия", "複製"],
    ["0000e019", "Paste", "粘贴", "Паста", "粘貼"],
    ["0000e016", "Save", "保存", "Сохранить", "保存"],
    ["0000e013", "Print", "打印", "Печать", "列印"],
    ["0000e009", "Find", "查找", "Найти", "查找"],
    ["0000e01c", "Redo", "重复", "Повторить", "重複"],
    ["0000e01d", "Undo", "撤销", "Отмена", "撤銷"],
    ["0000e004", "Select All", "全选", "Выбрать все", "全選"],
    ["03009401", "My Computer", "我的电脑", "Мой компьютер", "我的電腦"],
    ["03002302", "Web Home", "浏览器-主页", "Домашняя страница", "瀏覽器-主頁"],
    ["03002102", "Search Computer", "搜索", "Поиск", "蒐索"],
    ["00042c1b", "Maximize", "最大化", "Максимизировать", "最大化"],
    ["00042c11", "Minimize", "最小化", "Свести к минимуму", "最小化"],
    ["0000e307", "Show Desktop", "显示桌面", "Показать рабочий стол", "顯示案頭"],
    ["0000e315", "Run", "运行", "Выполнить", "運行"],
    ["00000000", "Deactivated", "按键关闭", "Кнопка выключена", "按鍵關閉"]
]

// The table of one language (0 English, 1 Simplified Chinese, 2 Russian, 3 Traditional Chinese).
// Its recoil-key row is "08000200" in English and "08000101" in the others; button labels never
// reach it, since every recoil-key code is labelled with its preset's name first.
function labelTable(language) {
    var table = {}
    for (var i = 0; i < functionLabels.length; ++i)
        table[functionLabels[i][0]] = functionLabels[i][1 + language]
    table[language === 0 ? "08000200" : "08000101"] = "Fn"
    return table
}
