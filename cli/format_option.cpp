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

FormatArgument takeFormatArgument(const QStringList& args, qsizetype& i, OutputFormat& format,
                                  const char* command, QTextStream& err) {
    if (args[i] == QLatin1String("--json")) {
        format = OutputFormat::Json;
        return FormatArgument::Taken;
    }
    if (args[i] != QLatin1String("--format")) {
        return FormatArgument::NotOurs;
    }
    if (i + 1 >= args.size()) {
        err << "zestawak-cli " << command
            << ": --format wymaga nazwy formatu: text, csv, html albo json\n\n";
        return FormatArgument::Invalid;
    }
    const std::optional<OutputFormat> named = outputFormatFromName(args[++i]);
    if (!named) {
        err << "zestawak-cli " << command << ": nieznany format '" << args[i]
            << "' (text, csv, html albo json)\n\n";
        return FormatArgument::Invalid;
    }
    format = *named;
    return FormatArgument::Taken;
}

} // namespace zestawak::cli
