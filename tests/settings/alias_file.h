#pragma once

#include <QFile>
#include <QString>
#include <stdexcept>
#include <sys/stat.h>

namespace zestawak::settings::testing_support {

// Writes text to path with the given permission bits.
inline void writeFile(const QString& path, const QByteArray& text, mode_t mode = 0600) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
    file.write(text);
    file.close();
    ::chmod(QFile::encodeName(path).constData(), mode);
}

} // namespace zestawak::settings::testing_support
