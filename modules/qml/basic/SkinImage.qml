import QtQuick

// An image of the skin that holds its pixels only while it is shown: closed pop-ups and the
// panels behind the power-on logo cost no image memory, and the start decodes only what its
// first frame shows. Set skin, not source.
Image {
    property url skin
    source: visible ? skin : ""
}
