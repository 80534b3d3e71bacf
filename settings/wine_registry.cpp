/*
 * Presents a Wine user.reg file as a Registry. The file's bytes are parsed once into a hash of
 * keys, each a hash of values, and openKey then hands out views into it. Parsing and reading
 * troubles do not throw here but collect in problems_, so a damaged file still yields whatever
 * could be parsed.
 */
#include "wine_registry.h"

#include "messages.h"

#include <QDir>
#include <QFile>

namespace zestawak::settings {

namespace {

// Windows matches key and value names by their upper-case forms.
QString matchForm(const std::u16string& name) {
    // Names must pass through this both when stored and when looked up, or the hashes would miss
    // them.
    return QString::fromStdU16String(name).toUpper();
}

class WineRegistryOpenKey : public RegistryKey {
public:
    explicit WineRegistryOpenKey(const QHash<QString, RegistryValue>& values) : values_(values) {}

protected:
    std::optional<RegistryValue> value(const std::u16string& name) const override {
        const auto found = values_.constFind(matchForm(name));
        if (found == values_.constEnd()) {
            return std::nullopt;
        }
        return *found;
    }

private:
    // Refers to the registry's own hash rather than a copy, so a key must not be used after its
    // WineRegistry is gone.
    const QHash<QString, RegistryValue>& values_;
};

} // namespace

WineRegistry WineRegistry::fromBytes(std::span<const std::uint8_t> bytes) {
    WineRegistry registry;
    auto parsed = parseWineRegistry(bytes);
    if (const auto* failure = std::get_if<WineRegistryFailure>(&parsed)) {
        // A failure of the whole parse leaves no keys, and its reason goes in without a line
        // number, unlike the problems below.
        registry.problems_.push_back(failure->reason);
        return registry;
    }
    auto& content = std::get<WineRegistryContent>(parsed);
    // A key or a value named twice: the later one wins, as when Wine loads the file.
    for (WineRegistryKey& key : content.keys) {
        // The lookup creates the key even when it has no entries, so openKey still finds an empty
        // one. A repeated key adds to the values already there instead of replacing them all.
        Values& values = registry.keys_[matchForm(key.path)];
        for (WineRegistryEntry& entry : key.entries) {
            values.insert(matchForm(entry.name), std::move(entry.value));
        }
    }
    for (const WineRegistryProblem& problem : content.problems) {
        registry.problems_.push_back(registryLineMessage(problem.line, problem.reason));
    }
    return registry;
}

WineRegistry WineRegistry::fromFile(const QString& path) {
    QFile file(path);
    if (!file.exists()) {
        return WineRegistry{}; // the manager program has written nothing yet
    }
    if (!file.open(QIODevice::ReadOnly)) {
        WineRegistry registry;
        registry.problems_.push_back(
            registryUnreadableMessage(path.toStdString(), fileReadReason(path, file.error())));
        return registry;
    }
    const QByteArray content = file.readAll();
    // The span only borrows the bytes, so content has to live until parsing returns.
    WineRegistry registry = fromBytes(
        std::span(reinterpret_cast<const std::uint8_t*>(content.constData()), content.size()));
    for (std::string& problem : registry.problems_) {
        // fromBytes knows no path, so it is put in front here: "PATH: wiersz 12: …".
        problem = path.toStdString() + ": " + problem;
    }
    return registry;
}

std::unique_ptr<RegistryKey> WineRegistry::openKey(const std::u16string& path) const {
    const auto found = keys_.constFind(matchForm(path));
    if (found == keys_.constEnd()) {
        return nullptr;
    }
    return std::make_unique<WineRegistryOpenKey>(*found);
}

QString wineUserRegistryPath() {
    QString prefix = qEnvironmentVariable("WINEPREFIX");
    // A WINEPREFIX that is set but empty counts as unset; otherwise the path would become
    // "/user.reg".
    if (prefix.isEmpty()) {
        prefix = QDir::homePath() + "/.wine";
    }
    return prefix + "/user.reg";
}

} // namespace zestawak::settings
