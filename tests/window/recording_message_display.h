#pragma once

#include "window/message_display.h"

#include <QApplication>
#include <QCursor>
#include <vector>

namespace zestawak::test {

// Keeps every message instead of opening a box, and notes whether the busy cursor was still
// up when it was shown.
class RecordingMessageDisplay final : public window::MessageDisplay {
public:
    enum class Kind { Message, Error };
    struct Shown {
        Kind kind = Kind::Message;
        QString text;
        QString caption; // empty for errors: the application's title is the box's caption
        bool busyCursorUp = false;
    };

    void showMessage(const QString& text, const QString& caption) override {
        shown.push_back({Kind::Message, text, caption, busyCursorUp()});
    }
    void showError(const QString& text) override {
        shown.push_back({Kind::Error, text, QString(), busyCursorUp()});
    }

    std::vector<Shown> shown;

private:
    static bool busyCursorUp() { return QApplication::overrideCursor() != nullptr; }
};

} // namespace zestawak::test
