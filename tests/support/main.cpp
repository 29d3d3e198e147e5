#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Given a display, the offscreen platform opens it for OpenGL, whose driver leaks as it is unloaded; and the
    // display may belong to any X server that happens to run. A test that needs one starts its own.
    qunsetenv("DISPLAY");
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
