#include "scenebackend.h"

#include <QQuickWindow>

namespace scenebackend {

void choose()
{
    // Glyphs drawn as the software renderer draws them, whichever renderer runs.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") ||
        qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace scenebackend
