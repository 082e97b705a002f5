// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window asks of Windows: to be kept above the others by SetWindowPos, and to have no
// taskbar button by the taskbar's own interface, ITaskbarList, so that the window keeps its
// ordinary caption with its icon and close button (a tool window would lose both).
//
// The widget tests run on Qt's offscreen platform, whose windows have no window handle; there
// Qt's flag stands in for the request, and the taskbar is not asked.

#include "WindowStates.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <shobjidl.h>
#include <windows.h>

namespace {

bool onWindowsPlatform()
{
    return QGuiApplication::platformName() == QLatin1String("windows");
}

HWND handleOf(QWidget* widget)
{
    return reinterpret_cast<HWND>(widget->window()->winId());
}

// Asks the taskbar to drop the window's button. COM is set up on this thread already: Qt's
// Windows platform initialises OLE on the thread of the windows.
void deleteTaskbarButton(HWND window)
{
    ITaskbarList* taskbar = nullptr;
    if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList,
                                reinterpret_cast<void**>(&taskbar))))
        return;
    if (SUCCEEDED(taskbar->HrInit()))
        taskbar->DeleteTab(window);
    taskbar->Release();
}

// The taskbar makes a button for a window as the window shows, and makes it again whenever
// Explorer starts anew; each time, once the button is in place, it sends the window the message
// registered as "TaskbarButtonCreated". The button is taken away then, and also as soon as the
// window has shown, for a taskbar that sends no such message.
class TaskbarButtonRemover : public QObject, public QAbstractNativeEventFilter
{
public:
    TaskbarButtonRemover(HWND window, QWidget* owner)
        : QObject(owner), m_window(window),
          m_buttonCreated(RegisterWindowMessageW(L"TaskbarButtonCreated"))
    {
        setObjectName(QStringLiteral("TaskbarButtonRemover")); // one for the window
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~TaskbarButtonRemover() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->hwnd != m_window)
            return false;
        const bool shown =
            msg->message == WM_WINDOWPOSCHANGED &&
            (reinterpret_cast<const WINDOWPOS*>(msg->lParam)->flags & SWP_SHOWWINDOW);
        if (shown || (m_buttonCreated != 0 && msg->message == m_buttonCreated))
            deleteTaskbarButton(m_window);
        return false;
    }

private:
    const HWND m_window;
    const UINT m_buttonCreated;
};

} // namespace

void keepAboveOthers(QWidget* widget)
{
    if (!onWindowsPlatform()) {
        widget->window()->setWindowFlag(Qt::WindowStaysOnTopHint);
        return;
    }
    // HWND_TOPMOST, neither moved (SWP_NOMOVE) nor resized (SWP_NOSIZE); the result is not looked
    // at. Not Qt's flag, which makes the call with other flags of its own.
    SetWindowPos(handleOf(widget), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

void hideTaskbarButton(QWidget* widget)
{
    QWidget* window = widget->window();
    const QString remover = QStringLiteral("TaskbarButtonRemover");
    if (!onWindowsPlatform() || window->findChild<QObject*>(remover, Qt::FindDirectChildrenOnly))
        return;
    new TaskbarButtonRemover(handleOf(window), window);
}
