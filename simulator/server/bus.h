// The virtual HID bus: the mice being served, what is plugged in, and the announcements of
// changes that connections pass on.
#pragma once

#include "firmware/hidrawnode.h"
#include "firmware/mouse.h"
#include "firmware/openfile.h"

#include <QJsonArray>
#include <QObject>

#include <map>
#include <memory>
#include <vector>

namespace simserver {

// How the mice's collections appear: each on a path of its own, as Windows shows them, or
// the normal ones together on one hidraw node, as Linux does.
enum class Presentation { Windows, Hidraw };

struct OpenOutcome {
    // nullptr when the open failed.
    std::unique_ptr<simfw::OpenFile> file;
    simfw::TransferResult refusal;
};

class Bus : public QObject {
    Q_OBJECT
public:
    Bus(std::vector<std::unique_ptr<simfw::Mouse>> mice, Presentation presentation,
        QObject *parent = nullptr);

    // nullptr when no mouse of that catalogue entry is served.
    simfw::Mouse *mouse(int entry) const;
    simfw::Mouse &firstMouse() const { return *mice_.front(); }
    const std::vector<std::unique_ptr<simfw::Mouse>> &mice() const { return mice_; }

    // Interfaces of the plugged mice with these identifiers (0 matches any), as the enumerate
    // reply lists them.
    QJsonArray enumerate(int vendorId, int productId) const;
    OpenOutcome open(const QString &path);

    void plug(simfw::Mouse &mouse);
    void unplug(simfw::Mouse &mouse);
    // The mouse leaves the bus and comes back in the mode its firmware asked for.
    void switchMode(simfw::Mouse &mouse);

signals:
    void interfaceAdded(const QString &path);
    void interfaceRemoved(const QString &path);
    // Connections on the mouse's interfaces must end.
    void unplugged(simfw::Mouse *mouse);
    void inputQueued(simfw::Mouse *mouse, simfw::Interface iface);

private:
    // The path of each present collection, in the order enumerate lists them.
    std::vector<std::pair<QString, simfw::InterfaceInfo>>
    presentPaths(const simfw::Mouse &mouse) const;
    // The same paths, each once.
    QStringList presentNodes(const simfw::Mouse &mouse) const;
    // Where the collection is found in this presentation.
    simfw::Interface nodeOf(simfw::Interface collection) const;
    // Whether paths of this kind exist in this presentation.
    bool isNode(simfw::Interface kind) const;

    std::vector<std::unique_ptr<simfw::Mouse>> mice_;
    Presentation presentation_;
    // The hidraw presentation's node of each mouse.
    std::map<const simfw::Mouse *, std::unique_ptr<simfw::HidrawNode>> nodes_;
};

} // namespace simserver
