.pragma library

// The labels of the button functions that the button list shows, by the name of the function:
// English, Simplified Chinese, Russian, Traditional Chinese.
var functionLabels = [
    ["leftButton", "Left Button", "左键", "Левая кнопка", "左鍵"],
    ["rightButton", "Right Button", "右键", "Правая кнопка", "右鍵"],
    ["middleButton", "Middle Button", "中键", "Средняя кнопка", "中鍵"],
    ["forward", "Forward", "前进", "Вперед", "前進"],
    ["back", "Back", "后退", "Назад", "後退"],
    ["autoRun", "Auto Run", "自动奔跑", "Автоматический запуск", "自動奔跑"],
    ["fireMode", "Fire Mode", "开火模式", "Режим огня", "開火模式"],
    ["doubleClick", "Double Click", "双击", "Двойной щелчок", "按兩下"],
    ["dpiUp", "DPI +", "DPI +", "DPI +", "DPI +"],
    ["dpiDown", "DPI -", "DPI -", "DPI -", "DPI -"],
    ["dpiLoop", "DPI LOOP", "DPI LOOP", "Цикл DPI", "DPI LOOP"],
    ["mediaPlayer", "Media Player", "多媒体播放键", "Проигрыватель", "多媒體播放鍵"],
    ["nextTrack", "Next Track", "下一首", "Следующий трек", "下一首"],
    ["previousTrack", "Previous Track", "上一首", "Предыдущий трек", "上一首"],
    ["stop", "Stop", "停止", "Стоп", "停止"],
    ["playPause", "Play/Pause", "播放/暂停", "Воспроизведение/пауза", "播放/暫停"],
    ["mute", "Mute", "静音", "Отключение звука", "靜音"],
    ["volumeUp", "Volume Up", "音量+", "Громкость +", "音量+"],
    ["volumeDown", "Volume Down", "音量-", "Громкость -", "音量-"],
    ["new", "New", "新建", "Новый", "新建"],
    ["cut", "Cut", "剪切", "Вырезать", "剪切"],
    ["copy", "Copy", "复制", "Копировать", "複製"],
    ["paste", "Paste", "粘贴", "Вставить", "粘貼"],
    ["save", "Save", "保存", "Сохранить", "保存"],
    ["print", "Print", "打印", "Печать", "列印"],
    ["find", "Find", "查找", "Найти", "查找"],
    ["redo", "Redo", "重复", "Повторить", "重複"],
    ["undo", "Undo", "撤销", "Отмена", "撤銷"],
    ["selectAll", "Select All", "全选", "Выбрать все", "全選"],
    ["myComputer", "My Computer", "我的电脑", "Мой компьютер", "我的電腦"],
    ["webHome", "Web Home", "浏览器-主页", "Домашняя страница", "瀏覽器-主頁"],
    ["searchComputer", "Search Computer", "搜索", "Поиск", "蒐索"],
    ["maximize", "Maximize", "最大化", "Максимизировать", "最大化"],
    ["minimize", "Minimize", "最小化", "Свести к минимуму", "最小化"],
    ["showDesktop", "Show Desktop", "显示桌面", "Показать рабочий стол", "顯示案頭"],
    ["run", "Run", "运行", "Выполнить", "運行"],
    ["deactivated", "Deactivated", "按键关闭", "Кнопка выключена", "按鍵關閉"]
]

// The label table of one language (0 English, 1 Simplified Chinese, 2 Russian, 3 Traditional
// Chinese) keyed by the eight hexadecimal digits of each function's code, from codes (name ->
// digits). Its recoil-key row is that of "recoilKey" in English and of "recoilKeyPreset" in the
// others; button labels never reach it, since every recoil-key code is labelled with its
// preset's name first.
function labelTable(language, codes) {
    var table = {}
    for (var i = 0; i < functionLabels.length; ++i)
        table[codes[functionLabels[i][0]]] = functionLabels[i][1 + language]
    table[codes[language === 0 ? "recoilKey" : "recoilKeyPreset"]] = "Fn"
    return table
}
