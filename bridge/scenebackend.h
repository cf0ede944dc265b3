// Which renderer draws the scene.
#pragma once

namespace scenebackend {

// Qt Quick's software renderer, unless QT_QUICK_BACKEND or QSG_RHI_BACKEND asks for another.
// Measured against the OpenGL renderer on a desktop without a GPU, it reaches the first frame
// sooner and holds less than half the memory, and the scene (flat images, text, a few
// animations) needs nothing that only a GPU draws. Text is drawn with the platform's glyphs
// under either renderer, so that the scene looks the same. Call before the first window exists.
void choose();

} // namespace scenebackend
