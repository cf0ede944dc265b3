// The two keys of the configuration file that the device link reads itself.
#pragma once

#include <QString>
#include <QStringList>

namespace linkconfig {

inline constexpr const char *configurationFile = "./modules/setting/apConfig.bin";
inline constexpr const char *defaultSecrecyText = "318406";
inline constexpr int secrecyLength = 6;

// common/product_name: the name of catalogue entry n is element n.
QStringList productNames();
// common/sCode<index>, "318406" when absent.
QString secrecyText(unsigned index);

} // namespace linkconfig
