#include "base/maker_links.h"

#include <QRegularExpression>

std::optional<QUrl> HomepageUrl(const QString& setting)
{
    const QUrl url = QUrl::fromUserInput(setting.trimmed());
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    if (url.scheme() != u"http" && url.scheme() != u"https")
        return std::nullopt;
    return url;
}

std::optional<QUrl> MailToUrl(const QString& setting)
{
    // One local part, one domain with a dot; nothing that would add headers or recipients.
    static const QRegularExpression kAddress(
        QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$"));
    const QString address = setting.trimmed();
    if (!kAddress.match(address).hasMatch())
        return std::nullopt;
    return QUrl(QStringLiteral("mailto:") + address);
}
