// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AtSpiBridge.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace {

// Where Qt's bridge answers for every object, on the connection it names "a11y".
const QString BridgeConnection = QStringLiteral("a11y");
const QString ObjectsPath = QStringLiteral("/org/a11y/atspi/accessible");

// Qt's bridge answers a request for the box of a range of characters by asking for each offset
// of the range in turn, as the screen reader gave it: a range to the largest offset there is
// would hold the window for good, and one of a few billion for minutes. The range is held to the
// text first: outside it no character has a box, so the answer is the same.
class RangeHeldToText : public QDBusVirtualObject
{
public:
    RangeHeldToText(QDBusVirtualObject* bridge) : QDBusVirtualObject(bridge), m_bridge(bridge) {}

    QString introspect(const QString& path) const override { return m_bridge->introspect(path); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() == QLatin1String("GetRangeExtents") &&
            message.interface() == QLatin1String("org.a11y.atspi.Text"))
            holdToText(message);
        return m_bridge->handleMessage(message, connection);
    }

private:
    static void holdToText(const QDBusMessage& message)
    {
        QList<QVariant> arguments = message.arguments();
        const QAccessibleTextInterface* text = textAt(message.path());
        if (!text || arguments.size() != 3)
            return;
        // -1 as the end stands for the end of the text, which the bridge reads itself.
        const int count = text->characterCount();
        const auto held = [count](const QVariant& offset) {
            return offset.toInt() == -1 ? -1 : std::clamp(offset.toInt(), -1, count);
        };
        arguments[0] = held(arguments.at(0));
        arguments[1] = held(arguments.at(1));
        // The message's arguments are what the bridge reads; its sender and serial, to which the
        // answer goes, stay as they came.
        QDBusMessage(message).setArguments(arguments);
    }

    // The text of the object at `path`, as Qt's bridge names objects: by their unique id.
    static const QAccessibleTextInterface* textAt(const QString& path)
    {
        if (!path.startsWith(ObjectsPath + QLatin1Char('/')))
            return nullptr;
        bool isNumber = false;
        const uint id = QStringView(path).sliced(ObjectsPath.size() + 1).toUInt(&isNumber);
        QAccessibleInterface* object = isNumber ? QAccessible::accessibleInterface(id) : nullptr;
        return object && object->isValid() ? object->textInterface() : nullptr;
    }

    QDBusVirtualObject* const m_bridge;
};

// Puts the guard before Qt's bridge once the bridge has registered itself; it does so as
// assistive technology becomes active, right after telling this observer.
class BridgeWatcher : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            QTimer::singleShot(0, qApp, &standBeforeBridge);
    }

    static void standBeforeBridge()
    {
        QDBusConnection connection(BridgeConnection);
        auto* bridge =
            qobject_cast<QDBusVirtualObject*>(connection.objectRegisteredAt(ObjectsPath));
        if (!connection.isConnected() || !bridge || dynamic_cast<RangeHeldToText*>(bridge))
            return;
        auto* guard = new RangeHeldToText(bridge);
        connection.unregisterObject(ObjectsPath);
        if (!connection.registerVirtualObject(ObjectsPath, guard, QDBusConnection::SubPath)) {
            // Should another take the place, the bridge answers alone as before.
            connection.registerVirtualObject(ObjectsPath, bridge, QDBusConnection::SubPath);
            delete guard;
        }
    }
};

// Qt's list grabs the keyboard right after it has shown, in the same call.
class KeyboardLetGo : public QObject
{
public:
    explicit KeyboardLetGo(QWidget* list) : QObject(list), m_list(list)
    {
        list->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show &&
            QGuiApplication::platformName() == QLatin1String("xcb"))
            QTimer::singleShot(0, this, [this] {
                if (QWindow* list = m_list->windowHandle(); list && m_list->isVisible())
                    list->setKeyboardGrabEnabled(false);
            });
        return false;
    }

private:
    QWidget* const m_list;
};

} // namespace

void leaveAtSpiToQt()
{
    qputenv("NO_AT_BRIDGE", "1");
}

void letScreenReaderTakeItsKeys(QComboBox* combo)
{
    new KeyboardLetGo(combo->view()->window());
}

void tendAtSpiBridge()
{
    static bool tended = false;
    if (tended)
        return;
    tended = true;
    static BridgeWatcher watcher;
    QAccessible::installActivationObserver(&watcher);
    if (QAccessible::isActive())
        watcher.accessibilityActiveChanged(true);
    // Qt's bridge holds a copy of each key event until the screen reader has answered for it,
    // 100 ms at most, and frees none that still wait when the program ends: a key pressed as the
    // window closes, the screen reader slow to answer, would be left behind. So on quitting the
    // bridge is given that long to hear the answers.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
        if (!QAccessible::isActive())
            return;
        QEventLoop answers;
        QTimer::singleShot(150, &answers, &QEventLoop::quit);
        answers.exec();
    });
}
