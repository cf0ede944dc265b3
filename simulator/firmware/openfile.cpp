/*
 * Forwards each call on a collection file to the mouse, with the file's collection. The file
 * therefore shares the mouse's queue for that collection, and every transfer gets the mouse's
 * checks and logging.
 */
#include "firmware/openfile.h"

namespace simfw {

TransferResult deviceGone()
{
    TransferResult result;
    result.error = QStringLiteral("device gone");
    result.reason = QString::fromLatin1(reason::gone);
    return result;
}

TransferResult CollectionFile::setFeature(const QByteArray &report)
{
    return mouse().setFeature(collection_, report);
}

TransferResult CollectionFile::getFeature(Byte reportId, int length)
{
    return mouse().getFeature(collection_, reportId, length);
}

TransferResult CollectionFile::write(const QByteArray &report)
{
    return mouse().write(collection_, report);
}

TransferResult CollectionFile::read(int length)
{
    return mouse().read(collection_, length);
}

// Closes the collection and returns false, because a collection file never outlives its device.
bool CollectionFile::deviceLeft()
{
    close();
    return false;
}

void CollectionFile::close()
{
    mouse().close(collection_);
}

} // namespace simfw
