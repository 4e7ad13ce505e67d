/*
 * Keeps the registered screens in one function-local static hash keyed by command name. find()
 * returns a pointer into that hash, which holds only until the hash is next changed.
 */
#include "screenregistry.h"

#include <QHash>

namespace {
QHash<QString, ScreenEntry> &entries()
{
    static QHash<QString, ScreenEntry> map;
    return map;
}
} // namespace

void ScreenRegistry::add(const QString &commandName, ScreenEntry entry) { entries().insert(commandName, std::move(entry)); }

const ScreenEntry *ScreenRegistry::find(const QString &commandName)
{
    const auto it = entries().constFind(commandName);
    return it == entries().constEnd() ? nullptr : &it.value();
}

void ScreenRegistry::clear() { entries().clear(); }
