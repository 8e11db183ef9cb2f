#include "editor/AdminPassSetting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>

namespace config {
namespace {

AdminPassResult Value(QString value)
{
    return {true, std::move(value), {}};
}

AdminPassResult Failure(const QString& storePath, const QString& problem)
{
    return {false, {},
            QStringLiteral("The settings file %1 cannot be used: %2.")
                .arg(QDir::toNativeSeparators(storePath), problem)};
}

} // namespace

QString AdminPassStorePath()
{
    // On Linux the native format is INI and QSettings names the user file
    // <config>/tarnok/tarnok-config.conf; elsewhere ask for an INI file.
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    constexpr QSettings::Format format = QSettings::NativeFormat;
#else
    constexpr QSettings::Format format = QSettings::IniFormat;
#endif
    const QSettings store(format, QSettings::UserScope, QStringLiteral("tarnok"), QStringLiteral("tarnok-config"));
    return store.fileName();
}

AdminPassResult ReadAdminPassSetting()
{
    return ReadAdminPassSetting(AdminPassStorePath());
}

AdminPassResult ReadAdminPassSetting(const QString& storePath)
{
    const QFileInfo info(storePath);
    if (!info.exists())
        return Value(QLatin1String(AdminPassDefault));
    if (!info.isFile())
        return Failure(storePath, QStringLiteral("it is not a regular file"));

    // QSettings treats a file it cannot open like an empty one, so try first.
    {
        QFile file(storePath);
        if (!file.open(QIODevice::ReadOnly))
            return Failure(storePath, QStringLiteral("it cannot be read (%1)").arg(file.errorString()));
    }

    const QSettings store(storePath, QSettings::IniFormat);
    switch (store.status()) {
    case QSettings::NoError:
        break;
    case QSettings::AccessError:
        return Failure(storePath, QStringLiteral("it cannot be read"));
    case QSettings::FormatError:
        return Failure(storePath, QStringLiteral("it is not a valid INI file"));
    }

    const QString key = QLatin1String(AdminPassKey);
    if (!store.contains(key))
        return Value(QLatin1String(AdminPassDefault));

    // An unquoted comma makes QSettings read the value as a list, which
    // would lose the text as written.
    const QVariant value = store.value(key);
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray)
        return Failure(storePath,
                       QStringLiteral("the value of %1 is not plain text (put it in double quotes if it contains a comma)")
                           .arg(key));
    return Value(value.toString());
}

} // namespace config
