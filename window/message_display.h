#pragma once

#include <QString>

class QWidget;

namespace zestawak::window {

// The application's title: the main window's and the caption of its error box.
inline constexpr const char* kApplicationTitle = "Zestawak";

// The one place the window reports through, so tests can watch what a user would be told.
class MessageDisplay {
public:
    virtual ~MessageDisplay() = default;

    // An expected outcome: modal, one OK button, no icon; returns when the user closes it.
    virtual void showMessage(const QString& text, const QString& caption) = 0;
    // An error that ended a command or the start-up: error icon, the application's title as
    // caption, one OK button.
    virtual void showError(const QString& text) = 0;
};

// Real message boxes, owned by the application rather than by any window.
class MessageBoxDisplay final : public MessageDisplay {
public:
    void showMessage(const QString& text, const QString& caption) override;
    void showError(const QString& text) override;
};

} // namespace zestawak::window
