// AdminPassSetting: where the admin password comes from, and how the
// settings file is read.
#include "editor/AdminPassSetting.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {
// ---------------------------------------------------------------------------
// AdminPassSetting

// Collects whatever Qt or we log, to prove the password never shows up.
QStringList* g_logged = nullptr;

void CollectMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (g_logged)
        *g_logged << message;
}

class AdminPassStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        g_logged = &logged;
        previousHandler = qInstallMessageHandler(CollectMessage);
    }

    void TearDown() override
    {
        qInstallMessageHandler(previousHandler);
        g_logged = nullptr;
        for (const QString& message : logged)
            EXPECT_FALSE(message.contains(QLatin1String(Secret))) << message.toStdString();
    }

    void Write(const QByteArray& content) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
    }

    config::AdminPassResult Read() const { return config::ReadAdminPassSetting(path); }

    // An error must name the file and keep the password to itself.
    void ExpectError(const config::AdminPassResult& r, const char* problem) const
    {
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.value.isEmpty());
        EXPECT_TRUE(r.error.contains(QDir::toNativeSeparators(path))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QLatin1String(problem))) << r.error.toStdString();
        EXPECT_FALSE(r.error.contains(QLatin1String(Secret))) << r.error.toStdString();
    }

    static constexpr const char* Secret = "s3cretHarbor";

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("tarnok/tarnok-config.conf"));
    QStringList logged;
    QtMessageHandler previousHandler = nullptr;
};

TEST_F(AdminPassStore, MissingStoreGivesDefaultAndWritesNothing)
{
    const config::AdminPassResult r = Read();
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value, QLatin1String("quietharborlamp"));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).path()));
}

TEST_F(AdminPassStore, ValuesAsStored)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    struct Case {
        const char* name;
        QByteArray content;
        QString expected;
    } const cases[] = {
        {"empty file", "", "quietharborlamp"},
        {"other keys only", "[General]\nOther=1\n", "quietharborlamp"},
        {"key in another section", "[Other]\nAdminPassSetting=s3cretHarbor\n", "quietharborlamp"},
        {"set", "[General]\nAdminPassSetting=s3cretHarbor\n", "s3cretHarbor"},
        {"set without section", "AdminPassSetting=s3cretHarbor\n", "s3cretHarbor"},
        {"empty value", "[General]\nAdminPassSetting=\n", ""},
        {"quoted with comma", "[General]\nAdminPassSetting=\"a, b\"\n", "a, b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.content);
        const config::AdminPassResult r = Read();
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.value, c.expected);
        EXPECT_TRUE(r.error.isEmpty());
    }
}

TEST_F(AdminPassStore, WrittenByQSettingsReadsBack)
{
    const QString values[] = {QStringLiteral("with, comma"), QStringLiteral(" spaced "), QString(1 << 20, QLatin1Char('x'))};
    for (const QString& value : values) {
        {
            QSettings store(path, QSettings::IniFormat);
            store.setValue(QLatin1String(config::AdminPassKey), value);
            store.sync();
            ASSERT_EQ(store.status(), QSettings::NoError);
        }
        const config::AdminPassResult r = Read();
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.value, value);
    }
}

// QSettings notices a changed file by its size and modification time; a
// user's edit always moves the time on, which is what is done here for the
// edit of the same size.
TEST_F(AdminPassStore, ReadAfreshEachTime)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    Write("[General]\nAdminPassSetting=first\n");
    EXPECT_EQ(Read().value, QLatin1String("first"));
    Write("[General]\nAdminPassSetting=again\n");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(Read().value, QLatin1String("again"));
    Write("[General]\nAdminPassSetting=\n");
    EXPECT_EQ(Read().value, QString());
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(Read().value, QLatin1String("quietharborlamp"));
}

TEST_F(AdminPassStore, DirectoryInPlaceOfFile)
{
    ASSERT_TRUE(QDir().mkpath(path));
    ExpectError(Read(), "not a regular file");
}

TEST_F(AdminPassStore, NoReadPermission)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads any file; the directory case covers an unreadable store";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    Write(QByteArray("[General]\nAdminPassSetting=") + Secret + "\n");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    ExpectError(Read(), "cannot be read");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(AdminPassStore, BrokenFormat)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    Write(QByteArray("[General\nAdminPassSetting=") + Secret + "\n");
    ExpectError(Read(), "not a valid INI file");
}

TEST_F(AdminPassStore, UnquotedCommaIsNotSilentlyMangled)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    Write(QByteArray("[General]\nAdminPassSetting=") + Secret + "," + Secret + "\n");
    ExpectError(Read(), "AdminPassSetting");
}

TEST(AdminPassStorePath, UserScopeFile)
{
    const QString path = config::AdminPassStorePath();
    EXPECT_TRUE(QFileInfo(path).isAbsolute()) << path.toStdString();
    EXPECT_TRUE(path.endsWith(QLatin1String("/tarnok/tarnok-config.conf"))) << path.toStdString();
}

} // namespace
