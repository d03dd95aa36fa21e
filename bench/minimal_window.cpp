// The reference for the start-up benchmark: the least a Qt Widgets program
// does to paint a window of the main window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1020, 640);
    window.show();
    return app.exec();
}
