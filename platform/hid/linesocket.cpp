/*
 * Keeps a blocking client of a Unix stream socket that exchanges one compact JSON object per line.
 * connectTo opens the descriptor, and send writes an object plus a newline. receive polls and
 * appends bytes to pending_ until takeLine can cut off a whole line, and call pairs a send with an
 * unbounded receive. Any send or receive failure closes the socket, which also drops buffered
 * bytes, so a failed exchange leaves no stale reply for the next one.
 */
#include "linesocket.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace hid {

LineSocket::~LineSocket()
{
    close();
}

bool LineSocket::connectTo(const std::string &socketPath)
{
    close();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path and its terminating null must fit sun_path, so a path exactly as long as sun_path
    // is refused.
    if (socketPath.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
        return false;
    if (::connect(fd_, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
        close();
        return false;
    }
    return true;
}

void LineSocket::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    pending_.clear();
}

bool LineSocket::send(const QJsonObject &message)
{
    if (fd_ < 0)
        return false;
    QByteArray line = QJsonDocument(message).toJson(QJsonDocument::Compact);
    line.append('\n');
    const char *data = line.constData();
    auto left = static_cast<size_t>(line.size());
    while (left > 0) {
        // MSG_NOSIGNAL makes a closed peer return an error instead of raising SIGPIPE; partial
        // sends loop until every byte is out.
        const ssize_t n = ::send(fd_, data, left, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            close();
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool LineSocket::takeLine(QJsonObject &message)
{
    const auto end = pending_.find('\n');
    if (end == std::string::npos)
        return false;
    const QByteArray line(pending_.data(), static_cast<qsizetype>(end));
    pending_.erase(0, end + 1);
    // A line that is not a JSON object still counts as received, as an empty object.
    message = QJsonDocument::fromJson(line).object();
    return true;
}

bool LineSocket::receive(QJsonObject &message, int timeoutMs)
{
    const QDeadlineTimer deadline =
        timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
    while (fd_ >= 0) {
        if (takeLine(message))
            return true;
        pollfd p{fd_, POLLIN, 0};
        // The remaining time is taken afresh on each pass, so interrupted polls and partial lines
        // still end at the first deadline; Forever yields -1, which makes poll wait without limit.
        const int ready = ::poll(&p, 1, static_cast<int>(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            return false;
        char buffer[4096];
        // A poll error other than EINTR, a recv error and a zero-byte read from a closed peer all
        // close the socket.
        const ssize_t n = ready > 0 ? ::recv(fd_, buffer, sizeof(buffer), 0) : -1;
        if (n <= 0) {
            close();
            return false;
        }
        pending_.append(buffer, static_cast<size_t>(n));
    }
    return false;
}

QJsonObject LineSocket::call(const QJsonObject &request)
{
    QJsonObject reply;
    if (!send(request) || !receive(reply, -1))
        return {};
    return reply;
}

} // namespace hid
