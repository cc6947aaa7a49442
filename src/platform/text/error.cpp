/*
 * Keeps the description as UTF-8 too, so what() points into the error itself.
 */
#include "platform/text/error.h"

namespace lab {

Error::Error(int number, QString description)
    : m_number(number)
    , m_description(std::move(description))
    , m_utf8(m_description.toUtf8())
{
}

} // namespace lab
