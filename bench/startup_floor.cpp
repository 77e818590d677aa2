// The floor of a program's start: a bare Qt main window, shown maximized as the
// frame is, with nothing in it. bench_startup launches it beside the real program.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.showMaximized();
    return app.exec();
}
