#include "event_wait.h"
#include "page_launcher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <tuple>
#include <unistd.h>

// The system browser gets the address as its one argument, never through a
// shell, in the environment it was given, and a browser that is missing or
// fails is ignored without a word.
class TestPageLauncher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void the_address_is_the_one_argument_data();
    void the_address_is_the_one_argument();
    void a_missing_or_failing_browser_is_ignored_quietly_data();
    void a_missing_or_failing_browser_is_ignored_quietly();
    void the_browser_is_not_waited_for();
    void the_browser_gets_the_environment_it_was_given();

private:
    // Puts a stand-in xdg-open, with this shell body, first on PATH, or alone
    // there (where no other xdg-open can stand in for it).
    enum class Path
    {
        First,
        Alone
    };
    void install_browser(const QByteArray &body, Path path, bool executable = true);
    QString path_of(const char *name) const { return root_.filePath(QString::fromUtf8(name)); }
    QStringList pwned_files() const;
    // Opens the address in the environment as it is now, stand-in on PATH.
    static void launch(const QString &address)
    {
        PageLauncher(QProcessEnvironment::systemEnvironment()).open(address);
    }

    QTemporaryDir root_;
    QByteArray original_path_;
    QString original_directory_;
};

namespace {

// Messages sent through Qt's logging, and whatever is written straight to the
// process's standard output and error, while one of these lives.
class OutputCatcher
{
public:
    explicit OutputCatcher(const QString &file) : file_(file)
    {
        std::fflush(stdout);
        std::fflush(stderr);
        const int catcher = ::open(QFile::encodeName(file).constData(),
                                   O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
            saved_[fd - STDOUT_FILENO] = ::dup(fd);
            ::dup2(catcher, fd);
        }
        ::close(catcher);
        messages_.clear();
        previous_handler_ =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &,
                                      const QString &message) { messages_ << message; });
    }

    ~OutputCatcher() { release(); }

    // Everything caught, messages first.
    QString caught()
    {
        release();
        QFile written(file_);
        std::ignore = written.open(QIODevice::ReadOnly);
        return (messages_ + QStringList{QString::fromLocal8Bit(written.readAll())})
            .join(u'\n')
            .trimmed();
    }

private:
    void release()
    {
        if (released_)
            return;
        released_ = true;
        qInstallMessageHandler(previous_handler_);
        std::fflush(stdout);
        std::fflush(stderr);
        for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
            ::dup2(saved_[fd - STDOUT_FILENO], fd);
            ::close(saved_[fd - STDOUT_FILENO]);
        }
    }

    static inline QStringList messages_;
    QString file_;
    int saved_[2] = {-1, -1};
    QtMessageHandler previous_handler_ = nullptr;
    bool released_ = false;
};

// Whether the process is gone: exited and reaped, or at least exited.
bool ended(const QString &pid)
{
    QFile stat(u"/proc/" % pid % u"/stat");
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

QByteArray read_when_there(const QString &file)
{
    wait_until([&file] { return QFile::exists(file); });
    QFile read(file);
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
}

} // namespace

void TestPageLauncher::initTestCase()
{
    QVERIFY(root_.isValid());
    QVERIFY(QDir(root_.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QDir(root_.path()).mkpath(QStringLiteral("work")));
    original_path_ = qgetenv("PATH");
    original_directory_ = QDir::currentPath();
    // A shell started from here would leave its files here.
    QVERIFY(QDir::setCurrent(path_of("work")));
}

void TestPageLauncher::cleanupTestCase()
{
    QVERIFY2(pwned_files().isEmpty(), qPrintable(pwned_files().join(u", ")));
    QDir::setCurrent(original_directory_);
    qputenv("PATH", original_path_);
}

void TestPageLauncher::cleanup()
{
    QDir(path_of("run")).removeRecursively();
}

void TestPageLauncher::install_browser(const QByteArray &body, Path path, bool executable)
{
    QVERIFY(QDir(root_.path()).mkpath(QStringLiteral("run")));
    QFile script(path_of("bin/xdg-open"));
    QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write("#!/bin/sh\nPATH=/usr/bin:/bin\nrun='" + QFile::encodeName(path_of("run")) +
                 "'\n" + body);
    script.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    QVERIFY(script.setPermissions(permissions));
    const QByteArray bin = QFile::encodeName(path_of("bin"));
    qputenv("PATH", path == Path::Alone ? bin : bin + ':' + original_path_);
}

QStringList TestPageLauncher::pwned_files() const
{
    QStringList found;
    for (const QString &directory : {path_of("work"), path_of("bin"), root_.path()})
        if (QFile::exists(directory % u"/PWNED"))
            found << directory;
    return found;
}

void TestPageLauncher::the_address_is_the_one_argument_data()
{
    QTest::addColumn<QString>("address");
    const QString root = QStringLiteral("http://127.0.0.1:47186/");
    QTest::newRow("plain") << root % u"tvlist.html";
    QTest::newRow("blanks") << root % u"a b   c\td";
    QTest::newRow("single quotes") << root % u"it's 'quoted'";
    QTest::newRow("double quotes") << root % u"say \"hi\" \"";
    QTest::newRow("semicolon") << root % u";touch PWNED;";
    QTest::newRow("command substitution") << root % u"$(touch PWNED)";
    QTest::newRow("backticks") << root % u"`touch PWNED`";
    QTest::newRow("and") << root % u" && touch PWNED";
    QTest::newRow("pipe and redirection") << root % u"|touch PWNED >PWNED";
    QTest::newRow("variable and glob") << root % u"$HOME/*";
    QTest::newRow("leading dash") << QStringLiteral("--help");
    QTest::newRow("leading dash and blank") << QStringLiteral("-e touch PWNED");
    QTest::newRow("newline") << root % u"\ntouch PWNED\n";
    QTest::newRow("backslashes") << root % u"\\\\n\\";
    QTest::newRow("beyond ASCII") << root % u"频道 列表";
    QTest::newRow("empty") << QString();
}

void TestPageLauncher::the_address_is_the_one_argument()
{
    QFETCH(QString, address);
    // Records its argument count and each argument, NUL-terminated, in one go.
    install_browser("printf '%s\\0' \"$#\" \"$@\" >\"$run/arguments.part\"\n"
                    "mv \"$run/arguments.part\" \"$run/arguments\"\n",
                    Path::First);
    launch(address);
    const QByteArray recorded = read_when_there(path_of("run/arguments"));
    QVERIFY2(!recorded.isEmpty(), "xdg-open was not started");
    QList<QByteArray> arguments = recorded.split('\0');
    QCOMPARE(arguments.takeLast(), QByteArray()); // after the last terminator
    QCOMPARE(arguments, (QList<QByteArray>{"1", address.toUtf8()}));
    QVERIFY2(pwned_files().isEmpty(), qPrintable(pwned_files().join(u", ")));
}

void TestPageLauncher::a_missing_or_failing_browser_is_ignored_quietly_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("executable");
    QTest::newRow("none on PATH") << QByteArray() << false;
    QTest::newRow("not executable") << QByteArray("exit 0\n") << false;
    // Each writes its process id in one go, as the file is there only once whole.
    const QByteArray record_pid = "echo $$ >\"$run/pid.part\"\nmv \"$run/pid.part\" \"$run/pid\"\n";
    QTest::newRow("exits 1") << record_pid + "exit 1\n" << true;
    QTest::newRow("killed") << record_pid + "kill -KILL $$\n" << true;
}

void TestPageLauncher::a_missing_or_failing_browser_is_ignored_quietly()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, executable);
    if (body.isEmpty()) {
        QVERIFY(QDir(root_.path()).mkpath(QStringLiteral("run/empty")));
        qputenv("PATH", QFile::encodeName(path_of("run/empty")));
    } else {
        install_browser(body, Path::Alone, executable);
    }
    OutputCatcher catcher(path_of("output"));
    launch(QStringLiteral("http://127.0.0.1:47186/tvlist.html"));
    // Until the browser has ended and anyone waiting for it has heard so. The
    // checks come once the catcher has let go, or their failures would be caught.
    QString pid;
    bool browser_ended = true;
    if (executable) {
        pid = QString::fromLatin1(read_when_there(path_of("run/pid")).trimmed());
        browser_ended = !pid.isEmpty() && wait_until([&pid] { return ended(pid); });
    }
    QCoreApplication::processEvents();
    const QString output = catcher.caught();
    QVERIFY2(!executable || !pid.isEmpty(), "xdg-open was not started");
    QVERIFY2(browser_ended, "xdg-open did not end");
    QCOMPARE(output, QString());
}

void TestPageLauncher::the_browser_is_not_waited_for()
{
    // A browser that keeps running until it is told to go (or half a minute).
    install_browser(
        "touch \"$run/started\"\n"
        "i=0\n"
        "while [ ! -e \"$run/go\" ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n"
        "touch \"$run/ended\"\n",
        Path::First);
    launch(QStringLiteral("http://127.0.0.1:47186/tvlist.html"));
    QVERIFY(!QFile::exists(path_of("run/ended")));
    QVERIFY(wait_until([this] { return QFile::exists(path_of("run/started")); }));
    QVERIFY(!QFile::exists(path_of("run/ended")));
    QVERIFY(QFile(path_of("run/go")).open(QIODevice::WriteOnly));
    QVERIFY(wait_until([this] { return QFile::exists(path_of("run/ended")); }));
}

void TestPageLauncher::the_browser_gets_the_environment_it_was_given()
{
    install_browser("env >\"$run/environment.part\"\n"
                    "mv \"$run/environment.part\" \"$run/environment\"\n",
                    Path::First);
    QProcessEnvironment given = QProcessEnvironment::systemEnvironment();
    given.insert(QStringLiteral("ZANTIVO_TEST_THEIRS"), QStringLiteral("as they set it"));
    given.remove(QStringLiteral("ZANTIVO_TEST_MINE"));
    const PageLauncher launcher(given);
    // What the program sets after the launcher was made stays with it.
    qputenv("ZANTIVO_TEST_THEIRS", "as the program set it");
    qputenv("ZANTIVO_TEST_MINE", "the program's");
    launcher.open(QStringLiteral("http://127.0.0.1:47186/tvlist.html"));
    qunsetenv("ZANTIVO_TEST_THEIRS");
    qunsetenv("ZANTIVO_TEST_MINE");
    const QByteArrayList environment = read_when_there(path_of("run/environment")).split('\n');
    QVERIFY2(!environment.isEmpty(), "xdg-open was not started");
    QVERIFY(environment.contains("ZANTIVO_TEST_THEIRS=as they set it"));
    QVERIFY(std::none_of(environment.cbegin(), environment.cend(), [](const QByteArray &line) {
        return line.startsWith("ZANTIVO_TEST_MINE=");
    }));
}

QTEST_GUILESS_MAIN(TestPageLauncher)
#include "tst_page_launcher.moc"
