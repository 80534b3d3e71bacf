#include "format_option.h"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace zestawak::cli {

void writeBytes(QTextStream& out, const QByteArray& bytes) {
    out.flush();
    std::fflush(stdout);
#ifdef _WIN32
    // The bytes as they are: text mode would turn the csv's CRLF into CR CR LF.
    const int previousMode = _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
#ifdef _WIN32
    if (previousMode != -1) {
        _setmode(_fileno(stdout), previousMode);
    }
#endif
}

} // namespace zestawak::cli
