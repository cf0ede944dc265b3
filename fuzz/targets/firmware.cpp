/*
 * Checks the firmware image parser. A rejected input must carry no body. An accepted one must have
 * a non-empty body smaller than the body buffer. When build makes a file again from its fields and
 * it is parsed a second time, it must be accepted with the same body, IDs and checksum.
 */
#include "firmwareimage.h"
#include "fuzztargets.h"

namespace fuzztargets {

bool firmwareImage(const QByteArray &input)
{
    const fwimage::Image image = fwimage::parse(input);
    if (!image.rejection.isEmpty())
        return image.image.isEmpty();
    // An image taken is one the image builder makes again from its fields.
    const fwimage::Image again =
        fwimage::parse(fwimage::build(QString(), image.vendorId, image.productId, image.image,
                                      image.expectedChecksum, image.keyA, image.keyB));
    return !image.image.isEmpty() && image.image.size() < fwimage::bodyBufferSize &&
           again.rejection.isEmpty() && again.image == image.image &&
           again.vendorId == image.vendorId && again.productId == image.productId &&
           again.expectedChecksum == image.expectedChecksum;
}

} // namespace fuzztargets
