#pragma once

#include <QUrl>

#include <optional>

// The about menu's links to the maker. The addresses are settings that an installation
// provides; only a web page (http, https) and a plain mail address are ever opened, so a
// setting cannot make the menu start a program or open a local file.

// The web page of the "Homepage" setting, if it is one.
std::optional<QUrl> HomepageUrl(const QString& setting);

// A "mailto:" link to the address of the "Mail To" setting, if it is a plain address.
std::optional<QUrl> MailToUrl(const QString& setting);
