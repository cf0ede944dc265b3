import QtQuick

// What a pop-up shows, built when the pop-up opens and let go when it closes: a closed pop-up
// costs no objects, and the start builds none. The pop-up keeps its state in its own root, so
// the content is only a view of it and nothing is lost from one opening to the next.
Loader {
    anchors.fill: parent
    active: parent.visible
}
