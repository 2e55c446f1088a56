/*
 * Forwards calls by key to the settings store behind a null test, which lets Global::Settings()
 * hand out an object even when it has no store.
 */
#include "settings/keyedsettings.h"

#include "platform/settingsstore.h"

QString KeyedSettings::Get(const QString& key) const {
    return store_ ? store_->get(key) : QString();
}

void KeyedSettings::Set(const QString& key, const QString& value) const {
    if (store_) {
        store_->set(key, value);
    }
}

void KeyedSettings::Remove(const QString& key) const {
    if (store_) {
        store_->remove(key);
    }
}

bool KeyedSettings::Has(const QString& key) const {
    return store_ && store_->has(key);
}

// A stored 0 and an absent value look alike here; Has tells them apart.
int KeyedSettings::GetInt(const QString& key) const {
    return store_ ? store_->getInt(key) : 0;
}

void KeyedSettings::SetInt(const QString& key, int value) const {
    if (store_) {
        store_->setInt(key, value);
    }
}
