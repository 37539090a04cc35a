// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// Finding things in a program's accessibility tree as DesktopSession::accessibilityTree
// gives it.

// A role as AT-SPI names it: at-spi2-core 2.56 calls a push button a button.
inline QString roleOf(const QJsonObject &node)
{
    const QString role = node["role"].toString();
    return role == "button" ? QStringLiteral("push button") : role;
}

// The first object of the tree, depth first, with this role and, if given, this name.
inline QJsonObject findAccessible(const QJsonObject &node, const QString &role, const QString &name = {})
{
    if (roleOf(node) == role && (name.isNull() || node["name"].toString() == name))
        return node;
    for (const QJsonValue child : node["children"].toArray()) {
        QJsonObject found = findAccessible(child.toObject(), role, name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

inline QStringList statesOf(const QJsonObject &node)
{
    QStringList states;
    for (const QJsonValue state : node["states"].toArray())
        states += state.toString();
    return states;
}

// The first name or description in the tree, depth first, that holds `text`: what a screen
// reader is told of it, as a control's label or its description.
inline QString findTold(const QJsonObject &node, const QString &text)
{
    for (const char *told : {"name", "description"}) {
        if (QString said = node[told].toString(); said.contains(text))
            return said;
    }
    for (const QJsonValue child : node["children"].toArray()) {
        if (QString found = findTold(child.toObject(), text); !found.isEmpty())
            return found;
    }
    return {};
}
