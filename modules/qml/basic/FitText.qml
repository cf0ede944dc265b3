import QtQuick

// A text that keeps to the width it is given: a translation too long for it is drawn smaller,
// down to minimumPixelSize, and cut with an ellipsis beyond that. Give it a width.
Text {
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: 9
    elide: Text.ElideRight
    color: mainIten.fontColor
    font.family: mainIten.fontFamily
    font.pixelSize: mainIten.fontNormalSize
}
