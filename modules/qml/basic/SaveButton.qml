import QtQuick

// The OK and Cancel buttons of the key capture and the macro chooser: the save-button images.
Menu_Down {
    width: 54
    height: 28
    normalSource: mainIten.indexSaveNormal
    hoverSource: mainIten.indexSaveHover
    pressedSource: mainIten.indexSavePressed
}
