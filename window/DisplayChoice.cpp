// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DisplayChoice.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QList>
#include <QPluginLoader>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#ifdef VIRABEL_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {

// Turns the environment into a list of Qt platforms to try, tests them in order, and settles on
// the first that can start, or on a one-line reason when none can. choose() reads nothing from the
// machine itself: it works on the Environment and Probe it is given, and environment() and
// machine() supply the real ones. For each candidate problemWith() first looks for the plugin,
// then for the variables it needs, and only then tries a connection; an empty answer means that
// the candidate can start.
QString text(const QByteArray& bytes)
{
    return QString::fromLocal8Bit(bytes);
}

// Matches by prefix, so "wayland-egl" and an entry with options such as "wayland:x" count too. The
// match is case-sensitive: callers pass the name in lower case.
bool isWayland(const QByteArray& name)
{
    return name.startsWith("wayland");
}

// Why the platform `entry` (a name with its options, as QT_QPA_PLATFORM holds it) cannot start,
// or an empty string when it can.
QString problemWith(const QByteArray& entry, const DisplayChoice::Environment& environment,
                    const DisplayChoice::Probe& probe)
{
    // The options are cut off for the checks only: "XCB:a=b" is tested as "xcb", while choose()
    // hands on the entry as it was given.
    const QByteArray name = entry.split(':').first().trimmed().toLower();
    // The X11 platform comes with Qt's GUI library, which the program is linked with, so only
    // the other platforms are looked for among the plugins (which costs reading their metadata).
    if (name != "xcb" && !probe.hasPlatformPlugin(name)) {
        if (isWayland(name))
            return QStringLiteral("Qt's Wayland platform plugin is not installed (package "
                                  "qt6-wayland)%1")
                .arg(environment.display.isEmpty() ? QStringLiteral(", and no X display is set")
                                                   : QString());
        return QStringLiteral("Qt has no platform plugin \"%1\"").arg(text(name));
    }
    if (name == "xcb") {
        if (environment.display.isEmpty())
            return QStringLiteral("no X display is set (DISPLAY)");
        if (!probe.xServerAnswers(environment.display))
            return QStringLiteral("no X server answers on the display %1, or it refuses the "
                                  "connection")
                .arg(text(environment.display));
    } else if (isWayland(name) && environment.waylandSocket.isEmpty()) {
        // Reached only without WAYLAND_SOCKET, since a connection handed over already leaves no
        // path to try. The name can be unset here when the user's own list asks for wayland;
        // "wayland-0" is then tried.
        const QByteArray socket =
            environment.waylandDisplay.isEmpty() ? "wayland-0" : environment.waylandDisplay;
        QByteArray path = socket;
        // An absolute name is the path itself. Any other lies in the runtime folder: "wayland-1"
        // with /run/user/1000 gives /run/user/1000/wayland-1.
        if (!socket.startsWith('/')) {
            if (environment.runtimeDir.isEmpty())
                return QStringLiteral("XDG_RUNTIME_DIR is not set, so the Wayland display %1 "
                                      "cannot be found")
                    .arg(text(socket));
            path = environment.runtimeDir + '/' + socket;
        }
        if (!probe.waylandCompositorAnswers(path))
            return QStringLiteral("no Wayland compositor answers at %1").arg(text(path));
    }
    // A platform that is neither X11 nor Wayland, such as offscreen, needs no more than its
    // plugin.
    return {};
}

} // namespace

// On return either platform or problem is filled, not both; notice comes only with a Wayland
// platform.
DisplayChoice DisplayChoice::choose(const Environment& environment, const Probe& probe)
{
    DisplayChoice choice;
    QList<QByteArray> candidates;
    if (!environment.qpaPlatform.isEmpty()) {
        // "wayland; xcb" gives two candidates in that order; blank parts are dropped.
        for (const QByteArray& entry : environment.qpaPlatform.split(';')) {
            if (!entry.trimmed().isEmpty())
                candidates.append(entry.trimmed());
        }
    } else if (!environment.display.isEmpty() || !environment.waylandDisplay.isEmpty() ||
               !environment.waylandSocket.isEmpty()) {
        // In a Wayland session too X11 comes first: through XWayland the window is kept above.
        if (!environment.display.isEmpty())
            candidates.append("xcb");
        if (!environment.waylandDisplay.isEmpty() || !environment.waylandSocket.isEmpty())
            candidates.append("wayland");
    } else {
        choice.problem = QStringLiteral("virabel: no display to open the window on (neither "
                                        "DISPLAY nor WAYLAND_DISPLAY is set)");
        return choice;
    }

    QString firstProblem;
    for (const QByteArray& entry : candidates) {
        const QString problem = problemWith(entry, environment, probe);
        if (problem.isEmpty()) {
            choice.platform = entry;
            if (isWayland(entry.toLower()))
                choice.notice = QStringLiteral(
                    "virabel: this Wayland compositor cannot be asked to keep the window above "
                    "the others; it shows as an ordinary window");
            return choice;
        }
        // Later failures do not replace the first: if xcb and then wayland fail, the message gives
        // the reason for xcb.
        if (firstProblem.isEmpty())
            firstProblem = problem;
    }
    choice.problem = QStringLiteral("virabel: cannot open the window: %1").arg(firstProblem);
    return choice;
}

DisplayChoice::Environment DisplayChoice::environment()
{
    // The values must stand in the order of Environment's fields. All are byte arrays, so a swap
    // would still compile. An unset variable reads as empty, just like one set to nothing.
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"),
            qgetenv("WAYLAND_SOCKET"), qgetenv("XDG_RUNTIME_DIR")};
}

// The probes capture nothing, so they may be kept and called after this function returns.
DisplayChoice::Probe DisplayChoice::machine()
{
    Probe probe;
    // Qt looks for its platform plugins in QT_QPA_PLATFORM_PLUGIN_PATH and in the "platforms"
    // folder of each plugin folder; a plugin's names are in its metadata, which is read without
    // loading the plugin.
    probe.hasPlatformPlugin = [](const QByteArray& name) {
        QStringList folders;
        // This folder is searched directly, without "platforms" added to it.
        if (const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty())
            folders.append(own);
        QStringList pluginFolders =
            qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
        pluginFolders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath));
        for (const QString& folder : pluginFolders)
            folders.append(folder + QStringLiteral("/platforms"));
        const QString wanted = text(name);
        for (const QString& folder : folders) {
            const QDir dir(folder);
            for (const QString& file : dir.entryList(QDir::Files)) {
                // A file that is not a Qt plugin yields empty metadata, hence no keys, and is
                // passed over.
                const QJsonObject meta = QPluginLoader(dir.filePath(file)).metaData();
                const QJsonArray keys = meta.value(QLatin1String("MetaData"))
                                            .toObject()
                                            .value(QLatin1String("Keys"))
                                            .toArray();
                for (const auto& key : keys) {
                    if (key.toString().compare(wanted, Qt::CaseInsensitive) == 0)
                        return true;
                }
            }
        }
        return false;
    };
    probe.xServerAnswers = [](const QByteArray& display) {
#ifdef VIRABEL_HAVE_XCB
        xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
        // xcb_connect returns a connection object even when it fails, so failure shows only in its
        // error state. That must be read before the disconnect, which frees the object and is
        // needed in both cases.
        const bool answers = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        return answers;
#else
        Q_UNUSED(display);
        return true; // nothing to try it with; Qt will
#endif
    };
    probe.waylandCompositorAnswers = [](const QByteArray& path) {
#ifdef Q_OS_UNIX
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // A path that fills sun_path is refused too, which keeps a zero byte at the end of the
        // zeroed array: with 108 bytes, as on Linux, 107 is the longest path taken.
        if (path.size() >= qsizetype(sizeof(address.sun_path)))
            return false;
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        // A socket file left behind with nobody listening fails here, so the file's existence
        // alone is not enough.
        const bool answers =
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        ::close(fd);
        return answers;
#else
        Q_UNUSED(path);
        return true;
#endif
    };
    return probe;
}
