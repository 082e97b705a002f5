// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The one factory of the window's own interfaces: it hands each object the interface of its kind,
// as the window that describes it has it, and leaves every other object to Qt. Qt asks it once an
// object, by each class name of the object in turn, and keeps what it makes for as long as the
// object lives.
QAccessibleInterface* accessibleInterfaceFor(const QString& className, QObject* object);
