#pragma once
// Closing the window while the base runs changes its permanent memory does not hold asks
// once: save them to the base first, close without saving (the base keeps them until it
// is switched off), or stay.

#include <QObject>

class BaseSession;
class QWidget;
class UserPrompts;

class CloseQuestion : public QObject {
    Q_OBJECT

public:
    CloseQuestion(BaseSession &session, UserPrompts &prompts, QWidget *window);

    // True when the window may close now. Saving runs here, before the answer: a save that
    // fails, or that the safety check holds back, keeps the window open to say why.
    bool mayClose();

private:
    bool unsavedOnBase() const;

    BaseSession &session_;
    UserPrompts &prompts_;
    QWidget *window_;
    // A second close while the save of the first runs is not asked again.
    bool saving_ = false;
};
