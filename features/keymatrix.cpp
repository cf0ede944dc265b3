/*
 * Routes the buttons' function codes by the mouse family of the link's current catalogue index.
 * keyDefine reads the stored entry of that family. setKeyMatrix stores all sixteen four-value
 * entries under the family's key and, unless the family is 541, sends the 64 bytes as the button
 * table. sendGunKeyMatrix sends the gun table without storing anything.
 */
#include "keymatrix.h"

#include "bytelist.h"
#include "hid_thread.h"

using profile::Key;

KeyMatrix::KeyMatrix(ProfileFile profile, Hid_Thread &link) : profile_(profile), link_(link)
{
}

QVariantList KeyMatrix::keyDefine(const QVariant &matrixId) const
{
    switch (familyOf(link_.currentIndex())) {
    case MouseFamily::Mouse553:
        return profile_.list(Key::KeyDefine553, matrixId.toInt());
    case MouseFamily::Mouse541:
        return profile_.list(Key::KeyDefine541, matrixId.toInt());
    // With no catalogued mouse nothing is read, so the caller gets an empty list.
    case MouseFamily::Unknown:
        break;
    }
    return {};
}

void KeyMatrix::setKeyMatrix(const QVariantList &src64)
{
    // An unknown family counts as not 541 here, so its entries are stored under the 553 key and
    // sent as well.
    const bool family541 = familyOf(link_.currentIndex()) == MouseFamily::Mouse541;
    // Entries are stored as the scene gave them; missing elements of a short list are 0.
    for (int n = 0; n < keymatrix::buttonCount; ++n) {
        QVariantList entry;
        // Entry n takes elements 4n to 4n+3: for example, button 2 gets elements 8 to 11.
        for (int i = 4 * n; i < 4 * n + 4; ++i)
            entry.append(i < src64.size() ? src64[i] : QVariant(0));
        profile_.setValue(family541 ? Key::KeyDefine541 : Key::KeyDefine553, entry, n);
    }
    // The 541 family gets no key-matrix command; its entries are only stored.
    if (family541)
        return;
    auto matrix = bytelist::toBytes<keymatrix::size>(src64);
    link_.hid_12H_SetKeyMatrix(matrix.data(), keymatrix::buttonTable);
}

void KeyMatrix::sendGunKeyMatrix(const QVariantList &src64)
{
    auto matrix = bytelist::toBytes<keymatrix::size>(src64);
    link_.hid_12H_SetKeyMatrix(matrix.data(), keymatrix::gunTable);
}
