#include "editor/AdminPassSetting.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>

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

AdminPassResult LineFailure(const QString& storePath, qsizetype line, const QString& problem)
{
    return Failure(storePath, QStringLiteral("line %1: %2").arg(line).arg(problem));
}

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QStringView Trimmed(QStringView s)
{
    qsizetype from = 0, to = s.size();
    while (from < to && IsBlank(s[from]))
        ++from;
    while (to > from && IsBlank(s[to - 1]))
        --to;
    return s.sliced(from, to - from);
}

// A value in double quotes, as the file format has always allowed: the text
// between them, with \" standing for " and \\ for \. Anything else that the
// classic INI reading would have changed (another escape, a bare quote
// inside) has no one meaning, and is refused.
std::optional<QString> Unquoted(QStringView quoted)
{
    QString value;
    value.reserve(quoted.size());
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        const QChar c = quoted[i];
        if (c == QLatin1Char('"'))
            return std::nullopt;
        if (c == QLatin1Char('\\')) {
            if (i + 1 == quoted.size())
                return std::nullopt;
            const QChar next = quoted[++i];
            if (next != QLatin1Char('"') && next != QLatin1Char('\\'))
                return std::nullopt;
            value.append(next);
            continue;
        }
        value.append(c);
    }
    return value;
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
    // Only a store that is not there gives the default: one that is there
    // but out of reach (a folder on the way that may not be searched, say)
    // must not quietly stand for no password setting at all.
    struct stat info {};
    if (::stat(QFile::encodeName(storePath).constData(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Value(QLatin1String(AdminPassDefault));
        return Failure(storePath, QStringLiteral("it cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    if (!S_ISREG(info.st_mode))
        return Failure(storePath, QStringLiteral("it is not a regular file"));

    QFile file(storePath);
    if (!file.open(QIODevice::ReadOnly))
        return Failure(storePath, QStringLiteral("it cannot be read (%1)").arg(file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Failure(storePath, QStringLiteral("it cannot be read (%1)").arg(file.errorString()));

    QStringDecoder decode(QStringConverter::Utf8); // drops a leading byte order mark
    const QString text = decode(bytes);
    if (decode.hasError())
        return Failure(storePath, QStringLiteral("it is not UTF-8 text; save it as UTF-8"));

    const QString key = QLatin1String(AdminPassKey);
    std::optional<QString> found;
    qsizetype foundOn = 0;
    bool inGeneral = true; // keys before any [section] line belong to [General]

    // Lines end with LF or CR LF. The value runs to the end of its line, so
    // a CR anywhere else would either end it early or hide in it.
    const QStringView all(text);
    qsizetype lineNo = 0;
    for (qsizetype start = 0; start < all.size();) {
        ++lineNo;
        qsizetype end = all.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = all.size();
        QStringView line = all.sliced(start, end - start);
        start = end + 1;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.contains(QLatin1Char('\r')))
            return LineFailure(storePath, lineNo,
                               QStringLiteral("it holds a carriage return that does not end the line; save the file "
                                              "with LF or CR LF line ends (a password cannot hold a line break)"));

        const QStringView trimmed = Trimmed(line);
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
            continue;
        if (trimmed.startsWith(QLatin1Char('['))) {
            if (!trimmed.endsWith(QLatin1Char(']')))
                return LineFailure(storePath, lineNo, QStringLiteral("a [section] line must end with ]"));
            inGeneral = Trimmed(trimmed.sliced(1, trimmed.size() - 2)) == QLatin1String("General");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            return LineFailure(storePath, lineNo,
                               QStringLiteral("it is neither a name=value line, a [section] line nor a comment "
                                              "(; or #); a password ends at the end of its line"));

        const QStringView name = line.first(equals);
        const QStringView trimmedName = Trimmed(name);
        if (trimmedName.compare(key, Qt::CaseInsensitive) != 0)
            continue; // some other setting: not the tool's
        if (trimmedName != key)
            return LineFailure(storePath, lineNo, QStringLiteral("write the name as %1").arg(key));
        if (!inGeneral)
            return LineFailure(storePath, lineNo,
                               QStringLiteral("%1 belongs under [General] (or above every [section] line)").arg(key));
        if (IsBlank(name.back()))
            return LineFailure(storePath, lineNo,
                               QStringLiteral("write %1= with no blank before the =; everything after it, to the "
                                              "end of the line, is the password")
                                   .arg(key));
        if (found)
            return LineFailure(storePath, lineNo,
                               QStringLiteral("%1 is set a second time (first on line %2); keep one of the two lines")
                                   .arg(key)
                                   .arg(foundOn));

        // The password is the rest of the line exactly as written, except
        // that a value in double quotes is the text between them.
        const QStringView written = line.sliced(equals + 1);
        if (written.size() >= 2 && written.startsWith(QLatin1Char('"')) && written.endsWith(QLatin1Char('"'))) {
            found = Unquoted(written.sliced(1, written.size() - 2));
            if (!found)
                return LineFailure(storePath, lineNo,
                                   QStringLiteral("inside double quotes write a double quote as \\\" and a backslash "
                                                  "as \\\\, or leave the quotes off: %1= followed by the password")
                                       .arg(key));
        } else {
            found = written.toString();
        }
        foundOn = lineNo;
    }
    return Value(found ? *found : QString::fromLatin1(AdminPassDefault));
}

} // namespace config
