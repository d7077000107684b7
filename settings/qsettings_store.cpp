#include "settings/qsettings_store.h"

#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <memory>

namespace obrisk {
namespace {

QString qt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Each operation opens the store afresh so that it sees what another copy of the launcher
// stored, and syncs before it returns so that nothing waits in a cache.
std::unique_ptr<QSettings> open(std::string_view app) {
#ifdef Q_OS_WIN
    // Where the classic per-user SaveSetting facility keeps an application's values.
    return std::make_unique<QSettings>(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\") + qt(app),
        QSettings::NativeFormat);
#else
    // The file QSettings gives an organisation and application of this name in the user scope,
    // named directly: otherwise every open also looks for the system-wide fallback files.
    const QString name = qt(app);
    return std::make_unique<QSettings>(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
            name + QLatin1Char('/') + name + QStringLiteral(".conf"),
        QSettings::IniFormat);
#endif
}

QString address(std::string_view section, std::string_view key) {
    return qt(section) + QLatin1Char('/') + qt(key);
}

Outcome synced(QSettings& settings) {
    settings.sync();
    switch (settings.status()) {
        case QSettings::NoError:
            return success();
        case QSettings::AccessError:
            return Outcome::failure(settings.fileName().toStdString(),
                                    "the file could not be written");
        case QSettings::FormatError:
            break;
    }
    return Outcome::failure(settings.fileName().toStdString(),
                            "the file is not in a form that can be read");
}

// QSettings keeps a change it could not save in a cache shared by the whole process, shows it to
// later reads and writes it with the next sync that works. Put the stored value back in its place,
// so that a failed write stays failed and no read shows what was never stored.
void forget(QSettings& settings, const QString& where, const QVariant& stored) {
    if (stored.isValid()) {
        settings.setValue(where, stored);
    } else {
        settings.remove(where);
    }
    settings.sync();
}

}  // namespace

std::string QSettingsStore::read(std::string_view app, std::string_view section,
                                 std::string_view key, std::string_view fallback) const {
    const auto settings = open(app);
    const QVariant v = settings->value(address(section, key));
    if (!v.isValid()) return std::string(fallback);
    return v.toString().toStdString();
}

Outcome QSettingsStore::write(std::string_view app, std::string_view section, std::string_view key,
                              std::string_view value) {
    const auto settings = open(app);
    const QString where = address(section, key);
    const QVariant stored = settings->value(where);
    // The directory is written at every keystroke of an option; a value the file already holds
    // is stored already, and rewriting it would cost two fsyncs each time.
    if (stored.isValid() && stored.toString() == qt(value)) return success();
    settings->setValue(where, qt(value));
    Outcome outcome = synced(*settings);
    if (!outcome.ok()) forget(*settings, where, stored);
    return outcome;
}

Outcome QSettingsStore::remove(std::string_view app, std::string_view section,
                               std::string_view key) {
    const auto settings = open(app);
    const QString where = address(section, key);
    const QVariant stored = settings->value(where);
    if (!stored.isValid()) return success();
    settings->remove(where);
    Outcome outcome = synced(*settings);
    if (!outcome.ok()) forget(*settings, where, stored);
    return outcome;
}

Result<bool> QSettingsStore::writeIfFree(std::string_view app, std::string_view section,
                                         std::string_view key, std::string_view value) {
    if (!read(app, section, key, "").empty()) return false;
    const Outcome written = write(app, section, key, value);
    if (!written.ok()) {
        return Result<bool>::failure(written.failure().subject, written.failure().reason);
    }
    return true;
}

Result<bool> QSettingsStore::removeIfHolds(std::string_view app, std::string_view section,
                                           std::string_view key, std::string_view expected) {
    const auto settings = open(app);
    const QVariant stored = settings->value(address(section, key));
    if (!stored.isValid() || stored.toString() != qt(expected)) return false;
    const Outcome removed = remove(app, section, key);
    if (!removed.ok()) {
        return Result<bool>::failure(removed.failure().subject, removed.failure().reason);
    }
    return true;
}

}  // namespace obrisk
