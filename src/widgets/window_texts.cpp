/*
 * Keeps captions and hints in step with the chosen language. Each text becomes a binding of a
 * setter with its English and German words: Bind sets the text at once and stores the binding,
 * Apply runs the setters again. Each WindowTexts object enters itself in a shared list on
 * construction and leaves it on destruction; SelectEverywhere changes the shared language and
 * walks that list.
 */
#include "widgets/window_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

#include <algorithm>

namespace {

// The windows whose texts follow the language, and the language they show.
std::vector<WindowTexts*>& AllWindows()
{
    // Created at first use, so the list exists before the first window registers, whatever the
    // order of static initialisation.
    static std::vector<WindowTexts*> windows;
    return windows;
}

Language& SelectedLanguage()
{
    // German holds until SelectEverywhere is first called.
    static Language language = Language::German;
    return language;
}

}  // namespace

// Only a reference to the table is kept, so the table must outlive this object. The language
// starts as the one selected now, which lets a window built after a switch bind its texts
// correctly at once.
WindowTexts::WindowTexts(const TextTable& keyed) : keyed_(keyed), language_(SelectedLanguage())
{
    AllWindows().push_back(this);
}

WindowTexts::~WindowTexts()
{
    auto& windows = AllWindows();
    // The list holds bare pointers; one left behind would make SelectEverywhere call into a
    // destroyed object.
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

void WindowTexts::Bind(std::function<void(const QString&)> set, const QString& english,
                       const QString& german)
{
    set(language_ == Language::German ? german : english);
    // Moved only after the first call above, since a moved-from std::function can no longer be
    // relied on to hold the setter.
    bindings_.push_back({std::move(set), {english, german}});
}

void WindowTexts::Caption(QWidget* widget, const QString& english, const QString& german)
{
    // QPointer becomes null when the widget is deleted, so a control that goes before its window
    // leaves a binding that does nothing. The captions and hints below rely on the same.
    QPointer<QWidget> target(widget);
    Bind(
        [target](const QString& text) {
            if (!target)
                return;
            // The type is examined when the text is set. A check box counts as a button; a widget
            // that is none of the three takes the text as its window title.
            if (auto* label = qobject_cast<QLabel*>(target))
                label->setText(text);
            else if (auto* button = qobject_cast<QAbstractButton*>(target))
                button->setText(text);
            else if (auto* group = qobject_cast<QGroupBox*>(target))
                group->setTitle(text);
            else
                target->setWindowTitle(text);
        },
        english, german);
}

void WindowTexts::KeyedCaption(QWidget* widget, const QString& key)
{
    // Both words are looked up now and stored in the binding, so later switches do not read the
    // table again.
    Caption(widget, keyed_.Text(key, Language::English), keyed_.Text(key, Language::German));
}

void WindowTexts::KeyedCaption(QAction* action, const QString& key)
{
    Caption(action, keyed_.Text(key, Language::English), keyed_.Text(key, Language::German));
}

void WindowTexts::Caption(QAction* action, const QString& english, const QString& german)
{
    QPointer<QAction> target(action);
    Bind(
        [target](const QString& text) {
            if (target)
                target->setText(text);
        },
        english, german);
}

void WindowTexts::Hint(QWidget* widget, const QString& english, const QString& german)
{
    QPointer<QWidget> target(widget);
    Bind(
        [target](const QString& text) {
            if (target)
                target->setToolTip(text);
        },
        english, german);
}

void WindowTexts::Hint(QAction* action, const QString& english, const QString& german)
{
    QPointer<QAction> target(action);
    Bind(
        [target](const QString& text) {
            if (target)
                target->setToolTip(text);
        },
        english, german);
}

void WindowTexts::Text(std::function<void(const QString&)> set, const QString& english,
                       const QString& german)
{
    Bind(std::move(set), english, german);
}

QString WindowTexts::operator()(const QString& key) const
{
    // The result is not bound: a text fetched here stays in its language after a switch until it
    // is fetched again.
    return keyed_.Text(key, language_);
}

void WindowTexts::Apply(Language language)
{
    // Set before the setters run, so a setter that asks for a keyed text gets the new language. A
    // setter must not bind further texts, as that could move the vector being walked.
    language_ = language;
    for (const Binding& binding : bindings_)
        binding.set(language == Language::German ? binding.texts.german : binding.texts.english);
}

std::vector<WindowTexts::Pair> WindowTexts::Pairs() const
{
    std::vector<Pair> pairs;
    for (const Binding& binding : bindings_)
        pairs.push_back(binding.texts);
    return pairs;
}

namespace {

// Qt's own dialogs and buttons (the print dialog, the font chooser, Yes and No) speak the
// program's language too, from Qt's translations.
void SelectQtTranslation(Language language)
{
    // The translator is kept once built, and the flag stops a repeated choice from installing it
    // again. With the file present, German, English, German loads it once and installs it twice.
    // The application object must exist by then, as it becomes the parent.
    static QTranslator* german = nullptr;
    static bool installed = false;
    if (language == Language::German && !installed) {
        if (german == nullptr) {
            german = new QTranslator(QCoreApplication::instance());
            if (!german->load(QStringLiteral("qtbase_de"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                return;  // without the translations Qt's texts stay English
        }
        installed = QCoreApplication::installTranslator(german);
    } else if (language != Language::German && installed) {
        QCoreApplication::removeTranslator(german);
        installed = false;
    }
}

}  // namespace

void WindowTexts::SelectEverywhere(Language language)
{
    SelectQtTranslation(language);
    // Windows built from now on start with this language; those already in the list get it from
    // the loop.
    SelectedLanguage() = language;
    for (WindowTexts* window : AllWindows())
        window->Apply(language);
}

Language WindowTexts::Selected()
{
    return SelectedLanguage();
}
