#pragma once
// A forced firmware update walked to its end as a user clicking Next would, for checking
// an installed program against its virtual base: no other prompt may come up on the way,
// and at the end the base must run the program the wizard wrote.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class QTextStream;

namespace basesim {

class VirtualBase;

class WizardWalk : public QObject {
    Q_OBJECT

public:
    struct Timing {
        int pollMs = 50;
        int timeoutMs = 180000;  // the whole walk, the flash included
        int pageStallMs = 90000; // one page with nothing to click (the flash is the longest)
    };

    explicit WizardWalk(VirtualBase &base, Timing timing, QObject *parent = nullptr);
    explicit WizardWalk(VirtualBase &base, QObject *parent = nullptr) : WizardWalk(base, Timing{}, parent) {}

    void start();
    // Once the program's event loop ended: 0 with a line on `out` when the base runs the
    // written program, else 1 with the reason on `err`.
    int verdict(QTextStream &out, QTextStream &err);

private:
    void step();
    void fail(const QString &reason);

    VirtualBase &base_;
    Timing timing_;
    QTimer pollTimer_;
    QElapsedTimer walked_;
    int pageId_ = -1;
    QElapsedTimer onPage_;
    bool finishClicked_ = false;
    QString failure_;
};

} // namespace basesim
