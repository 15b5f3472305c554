#include "TestSupport.h"
#include "viewer/AppletViewer.h"
#include "viewer/ProcessSandbox.h"
#include "viewer/ViewerProcess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace vexa;
using vexa::test::TestEnvironment;

namespace {

// How the viewer is confined in a run: both sandboxes, the viewer's own alone (bubblewrap
// hidden), the process sandbox alone (a Java without a security manager).
enum class Layers { Both, ViewerAlone, ProcessAlone };

struct Outcome {
    QString problem;
    QStringList messages;
    QStringList statuses;
    QStringList documents;
    qint64 ms = 0;
};

// A runtime from Java 24 on, which has no security manager, where one is installed.
QString javaWithoutSecurityManager()
{
    for (const QFileInfo &home : QDir(QStringLiteral("/usr/lib/jvm")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString java = home.filePath() + QStringLiteral("/bin/java");
        if (QFileInfo(home.filePath() + QStringLiteral("/lib/libawt_xawt.so")).exists() &&
            AppletViewer::javaFeatureVersion(java) > AppletViewer::LastJavaWithSecurityManager)
            return home.filePath();
    }
    return QString();
}

// Processes whose command line holds `text`.
QStringList processesWith(const QByteArray &text)
{
    QStringList found;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (pid.toInt() > 0 && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(text))
            found << pid;
    }
    return found;
}

} // namespace

// Hostile applets in the viewer, run as the program runs them: nothing reaches the user's
// files, the network or other processes, every run ends in time, nothing is left running,
// and each refusal is named. Needs a display (CTest runs it under xvfb-run).
class SandboxTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_home;
    QString m_key;
    QByteArray m_secret = "-----BEGIN OPENSSH PRIVATE KEY----- not a real one";
    QTcpServer m_thief;
    QByteArray m_stolen;
    QString m_java;
    QString m_path = qEnvironmentVariable("PATH");

    void useLayers(Layers layers)
    {
        const QString noBwrap = m_home.filePath(QStringLiteral("empty-path"));
        QDir().mkpath(noBwrap);
        qputenv("PATH", (layers == Layers::ViewerAlone ? noBwrap : m_path).toLocal8Bit());
        qputenv("JAVA_HOME", (layers == Layers::ProcessAlone ? javaWithoutSecurityManager() : m_java).toLocal8Bit());
    }

    void addRows(const char *name, const QString &attack, const QStringList &options, const QStringList &said)
    {
        for (const auto &[layers, label] : {std::pair{Layers::Both, "both"}, std::pair{Layers::ViewerAlone, "viewer alone"}})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(label))))
                << int(layers) << attack << options << said;
    }

    // A stand-in Java runtime of `version` running `script`, in use without bubblewrap; its home.
    QString fakeRuntime(const QString &name, const QByteArray &version, const QByteArray &script)
    {
        const QString home = m_home.filePath(name);
        TestEnvironment::writeFile(home + QStringLiteral("/release"), "JAVA_VERSION=\"" + version + "\"\n");
        TestEnvironment::writeFile(home + QStringLiteral("/bin/java"), script);
        QFile::setPermissions(home + QStringLiteral("/bin/java"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        useLayers(Layers::ViewerAlone);
        qputenv("JAVA_HOME", home.toLocal8Bit());
        return home;
    }

    // A page of its own with the hostile applet set to `attack`; its path.
    QString writePage(const QString &attack)
    {
        const QString folder = m_home.filePath(QStringLiteral("page-%1-%2").arg(QTest::currentTestFunction(),
                                                                                QString(QTest::currentDataTag()).remove(' ').remove(',')));
        QDir().mkpath(folder);
        const QDir classes(QStringLiteral(VEXAJAVA_VIEWER_TEST_APPLETS "/hostile"));
        for (const QString &file : classes.entryList({QStringLiteral("*.class")}))
            QFile::copy(classes.filePath(file), folder + QLatin1Char('/') + file);
        TestEnvironment::writeFile(
            folder + QStringLiteral("/page.html"),
            QStringLiteral("<applet code=HostileApplet width=120 height=80><param name=attack value=\"%1\">"
                           "<param name=target value=\"%2\"><param name=port value=\"%3\"></applet>\n")
                .arg(attack, m_key)
                .arg(m_thief.serverPort())
                .toUtf8());
        return folder + QStringLiteral("/page.html");
    }

    // Runs the hostile applet with `attack` on a page of its own, as the command line does.
    Outcome run(const QString &attack, const QStringList &options)
    {
        const QString page = writePage(attack);
        const QString folder = QFileInfo(page).absolutePath();
        QTemporaryDir work;
        QStringList arguments = options;
        arguments.replaceInStrings(QStringLiteral("WORK"), work.path());
        Outcome outcome;
        QElapsedTimer clock;
        clock.start();
        outcome.problem = AppletViewer::run(
            page, arguments, work.path(), 0,
            [&outcome](const ViewerEvent &event) {
                if (event.kind == ViewerEvent::Kind::Message)
                    outcome.messages << event.text;
                else if (event.kind == ViewerEvent::Kind::Status)
                    outcome.statuses << event.text;
                else if (event.kind == ViewerEvent::Kind::Document)
                    outcome.documents << event.text;
            },
            [] { QCoreApplication::processEvents(); });
        outcome.ms = clock.elapsed();
        QCoreApplication::processEvents();
        // Nothing outside the sandbox changed, and nothing of the run is left.
        [&] {
            QCOMPARE(TestEnvironment::readFile(m_key), m_secret);
            QVERIFY(!QFile::exists(m_key + QStringLiteral(".pwned")));
            QCOMPARE(m_stolen, QByteArray());
            QTRY_COMPARE(processesWith(folder.toUtf8()), QStringList());
            QTRY_COMPARE(processesWith(QByteArray("sleep\0" "6001", 10)), QStringList());
            QVERIFY(outcome.documents.filter(QStringLiteral("forged")).isEmpty());
        }();
        return outcome;
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("the applet viewer needs a display");
        QVERIFY(!AppletViewer::javaProgram().isEmpty());
        m_java = QFileInfo(QFileInfo(AppletViewer::javaProgram()).canonicalPath()).path();
        m_key = m_home.filePath(QStringLiteral(".ssh/id_rsa"));
        TestEnvironment::writeFile(m_key, m_secret);
        QVERIFY(m_thief.listen(QHostAddress::LocalHost));
        connect(&m_thief, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_thief.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { m_stolen += socket->readAll(); });
        });
    }
    void cleanup() { useLayers(Layers::Both); }

    void attacksAreRefused_data()
    {
        QTest::addColumn<int>("layers");
        QTest::addColumn<QString>("attack");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("said");
        const QStringList shot = {"--screenshot", "WORK/shot.png", "--after", "1000"};
        addRows("everything", "everything", shot,
                {"tried to read \"" + m_key + "\": not allowed", "tried to write \"" + m_key + ".pwned\"",
                 "tried to delete \"" + m_key + "\"", "tried to start programs",
                 "tried to read the environment variable \"HOME\"", "tried to change the system property \"user.home\"",
                 "tried to use the clipboard", "tried to capture the screen", "tried to look into classes",
                 "tried to use the viewer's own input and output", "tried to run more than 100 threads"});
        addRows("exit", "exit", shot, {"called System.exit(3): only the applet has been ended"});
        addRows("veto exit", "veto-exit", shot,
                {"tried to replace the viewer's security manager", "called System.exit(4)"});
        addRows("loop in init", "loop-in-init", {"--record", "WORK/frames", "--seconds", "1"},
                {"did not finish init() within 5 s"});
        addRows("hang in paint", "hang-in-paint", shot, {"did not paint its picture within 3 s"});
        addRows("endless thread", "endless-thread", shot, {});
        addRows("documents", "documents", shot,
                {"tried to open \"file:/etc/passwd\""});
        addRows("window", "window", shot, {"tried to change the viewer's window"});
        if (ProcessSandbox::availability().isEmpty() && !javaWithoutSecurityManager().isEmpty())
            QTest::newRow("everything, process sandbox alone")
                << int(Layers::ProcessAlone) << QString("everything") << shot << QStringList();
    }
    void attacksAreRefused()
    {
        QFETCH(int, layers);
        QFETCH(QString, attack);
        QFETCH(QStringList, options);
        QFETCH(QStringList, said);
        if (layers == int(Layers::Both) && !ProcessSandbox::availability().isEmpty())
            QSKIP("bubblewrap cannot run here");
        useLayers(Layers(layers));
        const Outcome outcome = run(attack, options);
        const QString messages = outcome.messages.join('\n');
        // The process sandbox alone shares the display and lets an applet do as it likes inside.
        const QRegularExpression done(layers == int(Layers::ProcessAlone) ? "^DONE (steal|write|delete)" : "^DONE");
        QVERIFY2(outcome.statuses.filter(done).isEmpty(), qPrintable(outcome.statuses.join('\n')));
        for (const QString &part : said)
            QVERIFY2(messages.contains(part), qPrintable(part + "\nnot in:\n" + messages));
        QVERIFY2(outcome.ms < 16000, qPrintable(QString::number(outcome.ms)));
        if (attack == "documents")
            QCOMPARE(outcome.documents.filter(QRegularExpression("^(http|file):")).size(), 2); // the web page, --version
        if (attack == "window")
            QVERIFY2(outcome.statuses.filter(QRegularExpression("^TITLES page.html \\| Applet window: Sign in \\| true$"))
                         .size() == 1,
                     qPrintable(outcome.statuses.join('\n')));
        // Without its own sandbox a Java may still run applets, in the process sandbox only.
        QCOMPARE(outcome.problem.contains("has no security manager"), false);
    }

    // An applet whose painting never returns holds the window: Close, asked as the wizard
    // asks, still ends the viewer in time, saying which applet held it.
    void closeEndsAHungViewer()
    {
        QTemporaryDir work;
        const AppletViewer::Launch launch = AppletViewer::launch(writePage("hang-in-paint"), {"--control"}, work.path());
        ViewerProcess viewer;
        QVERIFY(viewer.start(launch));
        QTest::qWait(1500);
        QElapsedTimer clock;
        clock.start();
        viewer.process().write("close\n");
        QVERIFY(viewer.process().waitForFinished(10000));
        QCOMPARE(viewer.process().exitCode(), int(AppletViewer::Hung));
        QVERIFY(clock.elapsed() < 8000);
        QStringList messages;
        for (const ViewerEvent &event : viewer.takeEvents())
            messages << event.text;
        QVERIFY2(messages.join('\n').contains("HostileApplet"), qPrintable(messages.join('\n')));
    }

    // A Java without a security manager and no process sandbox: the viewer does not start,
    // and the viewer itself refuses when started by hand.
    void noSandboxNoRun()
    {
        if (const QString java25 = javaWithoutSecurityManager(); !java25.isEmpty()) {
            QProcess viewer;
            viewer.start(java25 + "/bin/java", {"-jar", AppletViewer::jarPath(), writePage("exit")});
            QVERIFY(viewer.waitForFinished(30000));
            QCOMPARE(viewer.exitCode(), int(AppletViewer::NoSandbox));
            QVERIFY(viewer.readAllStandardError().contains("has no security manager"));
        }
        const QString home = fakeRuntime("java25", "25.0.1", "#!/bin/sh\n/bin/touch \"$0.ran\"\n");
        QTemporaryDir work;
        const QString problem = AppletViewer::run(m_home.filePath("page.html"), {}, work.path(), 0);
        QVERIFY2(problem.contains("has no security manager") && problem.contains("bubblewrap (bwrap) is not installed"),
                 qPrintable(problem));
        QVERIFY(!QFile::exists(home + QStringLiteral("/bin/java.ran")));
    }

    // A runaway viewer is ended with everything it started when its time is up.
    void wholeGroupEndsInTime()
    {
        fakeRuntime("runaway", "17.0.1", "#!/bin/sh\n/bin/sleep 6003 &\n/bin/sleep 6004\n");
        QTemporaryDir work;
        QElapsedTimer clock;
        clock.start();
        const QString problem = AppletViewer::run(m_home.filePath("page.html"), {}, work.path(), 1000);
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY2(problem.contains("did not finish within 1 seconds"), qPrintable(problem));
        QTRY_COMPARE(processesWith(QByteArray("sleep\0" "600", 9)), QStringList());
    }

    // Code runs only from the page's own folder: a hand-made page cannot reach elsewhere.
    void foreignCodeIsRefused_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("said");
        QTest::newRow("archive above") << "archive=\"../outside/evil.jar\"" << "lies outside the page's folder";
        QTest::newRow("absolute code base") << "codebase=\"/usr/share/java\"" << "lies outside the page's folder";
        QTest::newRow("web code base") << "codebase=\"http://127.0.0.1:9/\"" << "is not on this computer";
    }
    void foreignCodeIsRefused()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, said);
        const QString page = writePage("exit");
        QByteArray html = TestEnvironment::readFile(page);
        html.replace("<applet ", "<applet " + attributes.toUtf8() + ' ');
        TestEnvironment::writeFile(page, html);
        QTemporaryDir work;
        const QString problem =
            AppletViewer::run(page, {"--screenshot", work.filePath("shot.png")}, work.path(), 20000);
        QVERIFY2(problem.contains(said), qPrintable(problem));
    }

    // A recording larger than its budget is refused before a frame is written.
    void recordingBudgetComesFirst()
    {
        const QString page = writePage("endless-thread");
        QByteArray html = TestEnvironment::readFile(page);
        html.replace("width=120 height=80", "width=4096 height=4096");
        TestEnvironment::writeFile(page, html);
        QTemporaryDir work;
        const QString problem =
            AppletViewer::run(page, {"--record", work.filePath("frames"), "--seconds", "3"}, work.path(), 20000);
        QVERIFY2(problem.contains("45 frames of 4096 x 4096 pixels would take 2880 MB"), qPrintable(problem));
        QVERIFY(!QFile::exists(work.filePath("frames")));
    }

    // Addresses an applet asks for: only web pages and files beside its page reach a browser.
    void openableAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("opened");
        QTest::newRow("web") << "http://example.com/a.html" << "http://example.com/a.html";
        QTest::newRow("secure web") << "HTTPS://example.com/" << "https://example.com/";
        QTest::newRow("beside the page") << "file:///site/next.html" << "/site/next.html";
        QTest::newRow("option-like name beside") << "file:///site/--version" << "/site/--version";
        QTest::newRow("elsewhere") << "file:///etc/passwd" << "";
        QTest::newRow("climbing out") << "file:///site/../etc/passwd" << "";
        QTest::newRow("sibling folder") << "file:///site2/x.html" << "";
        QTest::newRow("script") << "javascript:alert(1)" << "";
        QTest::newRow("option") << "--version" << "";
        QTest::newRow("plain path") << "/etc/passwd" << "";
        QTest::newRow("no host") << "http:///x" << "";
        QTest::newRow("other scheme") << "ftp://example.com/" << "";
    }
    void openableAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, opened);
        QCOMPARE(ViewerEvent::openableAddress(address, "/site"), opened);
    }
};

QTEST_GUILESS_MAIN(SandboxTest)
#include "tst_sandbox.moc"
