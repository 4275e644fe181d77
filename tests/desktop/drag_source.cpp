// Stands in for another program that the viewer drags a file from: a window
// titled "drag source" whose press starts a drag of the file named on the
// command line. It prints "dragging" once shown, then "dropped" or "refused"
// as the drag ends, and ends itself.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <cstdio>

class DragSource : public QWidget
{
public:
    explicit DragSource(const QUrl &file) : file_(file)
    {
        setWindowTitle(QStringLiteral("drag source"));
        resize(120, 120);
    }

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        data->setUrls({file_});
        drag->setMimeData(data);
        const Qt::DropAction done = drag->exec(Qt::CopyAction);
        std::printf("%s\n", done == Qt::IgnoreAction ? "refused" : "dropped");
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    void showEvent(QShowEvent *) override
    {
        std::printf("dragging\n");
        std::fflush(stdout);
    }

private:
    const QUrl file_;
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    DragSource source(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    source.show();
    return app.exec();
}
