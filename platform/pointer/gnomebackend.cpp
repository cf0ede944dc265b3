// GNOME's mouse settings through GSettings.
//
// GSettings aborts the process when asked for a schema that is not installed, so the schema and
// each key are looked up first; without them every call fails and nothing aborts.

// Before any Qt header: GIO's headers name a struct member "signals".
#include <gio/gio.h>

#include "pointerbackend.h"

#include <QFile>

namespace pointer {
namespace {

constexpr const char *schemaId = "org.gnome.desktop.peripherals.mouse";
constexpr const char *speedKey = "speed";
constexpr const char *accelerationKey = "accel-profile";
constexpr const char *doubleClickKey = "double-click";
// "flat" is GNOME's profile without acceleration. "default" is what GNOME's own acceleration
// switch writes: the device's default profile, which for a mouse is the adaptive one.
constexpr const char *accelerationOff = "flat";
constexpr const char *accelerationOn = "default";

// Speed 1 to 20 onto GSettings' -1 to 1: 10 is 0 and each half of the scale is linear, so that
// the ends of the scale reach the ends of the desktop's (1 is -1, 20 is 1).
double gnomeSpeed(long long speed)
{
    return speed <= 10 ? (speed - 10) / 9.0 : (speed - 10) / 10.0;
}

struct SourceUnref {
    void operator()(GSettingsSchemaSource *source) const { g_settings_schema_source_unref(source); }
};
struct SchemaUnref {
    void operator()(GSettingsSchema *schema) const { g_settings_schema_unref(schema); }
};
struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};

class GnomeBackend final : public Backend {
public:
    GnomeBackend(const QString &schemaDir, const QString &kdeGlobals) : kdeGlobals_(kdeGlobals)
    {
        std::unique_ptr<GSettingsSchemaSource, SourceUnref> source;
        if (schemaDir.isEmpty()) {
            GSettingsSchemaSource *installed = g_settings_schema_source_get_default();
            if (installed != nullptr)
                source.reset(g_settings_schema_source_ref(installed));
        } else {
            GError *error = nullptr;
            source.reset(g_settings_schema_source_new_from_directory(
                QFile::encodeName(schemaDir).constData(), nullptr, TRUE, &error));
            g_clear_error(&error); // a folder without compiled schemas: no schema
        }
        if (source == nullptr)
            return;
        schema_.reset(g_settings_schema_source_lookup(source.get(), schemaId, TRUE));
        if (schema_ != nullptr)
            settings_.reset(g_settings_new_full(schema_.get(), nullptr, nullptr));
    }

    // GNOME has no thresholds: they stay as last set, Windows' defaults before that.
    bool mouseParameters(MouseParameters &parameters) override
    {
        if (!hasKey(accelerationKey))
            return false;
        gchar *profile = g_settings_get_string(settings_.get(), accelerationKey);
        parameters.threshold1 = threshold1_;
        parameters.threshold2 = threshold2_;
        parameters.acceleration = g_strcmp0(profile, accelerationOff) == 0 ? 0 : 1;
        g_free(profile);
        return true;
    }

    bool setMouseParameters(const MouseParameters &parameters) override
    {
        const char *profile = parameters.acceleration != 0 ? accelerationOn : accelerationOff;
        if (!write(accelerationKey, g_variant_new_string(profile)))
            return false;
        threshold1_ = parameters.threshold1;
        threshold2_ = parameters.threshold2;
        return true;
    }

    // A speed outside 1 to 20 falls outside -1 to 1, which the range check refuses.
    bool setSpeed(long long speed) override
    {
        return write(speedKey, g_variant_new_double(gnomeSpeed(speed)));
    }

    bool setWheelScrollLines(unsigned lines) override
    {
        return !kdeGlobals_.isEmpty() && writeKdeWheelScrollLines(kdeGlobals_, lines);
    }

    bool setDoubleClickTime(long long milliseconds) override
    {
        return milliseconds > 0 && milliseconds <= G_MAXINT32 &&
               write(doubleClickKey, g_variant_new_int32(gint32(milliseconds)));
    }

private:
    bool hasKey(const char *key) const
    {
        return settings_ != nullptr && g_settings_schema_has_key(schema_.get(), key);
    }

    // Takes the floating value. The range is checked here because GSettings only warns about a
    // value out of range; the sync makes the change reach dconf before the program may end.
    bool write(const char *key, GVariant *value)
    {
        g_variant_ref_sink(value);
        bool written = false;
        if (hasKey(key)) {
            GSettingsSchemaKey *schemaKey = g_settings_schema_get_key(schema_.get(), key);
            written = g_settings_schema_key_range_check(schemaKey, value) &&
                      g_settings_set_value(settings_.get(), key, value);
            g_settings_schema_key_unref(schemaKey);
        }
        g_variant_unref(value);
        if (written)
            g_settings_sync();
        return written;
    }

    QString kdeGlobals_;
    std::unique_ptr<GSettingsSchema, SchemaUnref> schema_;
    std::unique_ptr<GSettings, ObjectUnref> settings_;
    int threshold1_ = 6;
    int threshold2_ = 10;
};

} // namespace

std::unique_ptr<Backend> makeGnomeBackend(const QString &schemaDir, const QString &kdeGlobals)
{
    return std::make_unique<GnomeBackend>(schemaDir, kdeGlobals);
}

} // namespace pointer
