// The function codes of the sixteen buttons: stored per profile, sent to the 553 family as the
// key matrix; and the gun key matrix, sent only.
#pragma once

#include "mousefamily.h"
#include "profilefile.h"

#include <QVariantList>

class Hid_Thread;

namespace keymatrix {
inline constexpr int buttonCount = 16;
inline constexpr int size = 64;
// Table numbers of the key-matrix command.
inline constexpr unsigned char buttonTable = 1;
inline constexpr unsigned char gunTable = 3;
} // namespace keymatrix

class KeyMatrix {
public:
    KeyMatrix(ProfileFile profile, Hid_Thread &link);

    QVariantList keyDefine(const QVariant &matrixId) const;
    void setKeyMatrix(const QVariantList &src64);
    void sendGunKeyMatrix(const QVariantList &src64);

private:
    ProfileFile profile_;
    Hid_Thread &link_;
};
