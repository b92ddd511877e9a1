#pragma once
// The tool's outer window: no system decoration, our own title bar (icon, title,
// minimise, maximise/restore, close) above one content widget.

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QSizeGrip;

namespace Ui {
class FramelessWindow;
}

class FramelessWindow : public QWidget {
    Q_OBJECT

public:
    explicit FramelessWindow(QWidget *parent = nullptr);
    ~FramelessWindow() override;

    // The content becomes the frame's child (deleted with the frame unless deleted
    // earlier); any previous content is deleted.
    void setContent(QWidget *content);
    QWidget *content() const;

    // Asked before each close; false keeps the window open (unsaved changes, say).
    using CloseCheck = std::function<bool()>;
    void setCloseCheck(CloseCheck check) { closeCheck_ = std::move(check); }

protected:
    // Closing the frame ends the program, whatever other windows are open (the virtual
    // base's own window has no close of its own without a window manager).
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_minimizeButton_clicked();
    void on_maximizeButton_clicked();
    void on_closeButton_clicked();

private:
    void toggleMaximized();
    void showWindowState();

    std::unique_ptr<Ui::FramelessWindow> ui;
    QPointer<QWidget> content_;
    CloseCheck closeCheck_;
    QSizeGrip *sizeGrip_ = nullptr;
    bool pressed_ = false;
    bool moving_ = false;
    QPoint pressPos_;
    QPoint dragOffset_; // cursor position relative to the window's top-left corner
};
