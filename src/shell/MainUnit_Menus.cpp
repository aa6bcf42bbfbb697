/*
 * Builds the main window's menu bar, its keyboard shortcuts and a small popup menu from tables of
 * rows. Each row passes through one path that translates the caption, picks a mnemonic letter,
 * sets the shortcut and help context and connects the action. The letters already used are kept on
 * the menu itself, so the order of the rows decides who gets which letter. The service menu starts
 * disabled, and a second set of shortcuts on the same keys answers in its place. The order at its
 * end matters: fill, disable, then create those shortcuts.
 */
#include "MainUnit.h"

#include "platform/HelpViewer.h"
#include "service/ServiceUnit.h"
#include "shell/SMessageUnit.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace {

// One row of a menu: caption (blanks kept exactly), shortcut, help context, action.
struct MenuItem {
    // A caption of "-" makes a separator, and the row's other fields are then ignored. Other
    // captions are the untranslated source text, so changing even a trailing blank breaks the link
    // to its translation.
    const char* caption;
    // Key text as QKeySequence parses it; an empty string leaves the item without a shortcut.
    const char* shortcut;
    int helpContext;
    // May be empty: choosing such an item merely closes the menu.
    std::function<void()> action;
};

// Marks a letter of the caption as its mnemonic (Alt+letter, or the letter alone in an open
// menu): the first letter of a word not yet taken in the menu, else any free letter. Letters
// taken are kept in `taken`, in lower case. The caption's own text is left as it reads.
QString WithMnemonic(const QString& caption, QString& taken)
{
    // Only a to z qualify, so umlauts, digits and blanks are passed over.
    auto usable = [&](qsizetype i) {
        const QChar c = caption.at(i).toLower();
        return c >= u'a' && c <= u'z' && !taken.contains(c);
    };
    // The test for index 0 must come first, because the other half reads the character before i.
    auto wordStart = [&](qsizetype i) { return i == 0 || QStringLiteral(" -(").contains(caption.at(i - 1)); };
    // The first pass looks at word starts only, the second at the whole caption. In the first menu
    // "Programm beenden" finds p taken and gets the b of its second word; in the service menu
    // "Primärinitialisierung" has no second word, so the second pass gives it r.
    for (bool initialsOnly : {true, false}) {
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if ((!initialsOnly || wordStart(i)) && usable(i)) {
                taken += caption.at(i).toLower();
                return caption.left(i) + QLatin1Char('&') + caption.mid(i);
            }
        }
    }
    // No free letter is left, so the item goes without a mnemonic. With the German captions this
    // happens to "Messtonpegel", whose letters have all been used by the rows above it.
    return caption;
}

QString MarkInMenu(QMenu* menu, const QString& caption)
{
    // The property is unset for a new menu and reads as an empty string, so each menu or submenu
    // starts with the full alphabet.
    QString taken = menu->property("mnemonics").toString();
    const QString marked = WithMnemonic(caption, taken);
    menu->setProperty("mnemonics", taken);
    return marked;
}

} // namespace

QMenu* TMainForm::AddMenu(const QString& title, int helpContext)
{
    // Titles bring their own "&" and skip the automatic choice; they must differ among themselves,
    // which is why "Se&rvice" uses r beside "&Selektieren".
    QMenu* menu = menuBar()->addMenu(title);
    menu->menuAction()->setProperty("helpContext", helpContext);
    return menu;
}

void TMainForm::AddItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut, int helpContext,
                        std::function<void()> action)
{
    if (caption == QLatin1String("-")) {
        menu->addSeparator();
        return;
    }
    QAction* item = menu->addAction(MarkInMenu(menu, caption));
    item->setShortcut(shortcut);
    item->setShortcutContext(Qt::ApplicationShortcut);
    item->setProperty("helpContext", helpContext);
    // Calling an empty std::function throws, so an item without an action stays unconnected.
    if (action)
        connect(item, &QAction::triggered, this, [action = std::move(action)] { action(); });
}

void TMainForm::RefuseServiceKeys(QMenu* menu)
{
    // The shortcuts of a disabled menu do nothing at all. While a set is selected a service
    // key says why it does not run instead: a person pressed it to get something done.
    for (QAction* action : menu->actions()) {
        // A submenu appears here as an action of its parent; the recursion reaches the keys inside
        // it.
        if (action->menu()) {
            RefuseServiceKeys(action->menu());
            continue;
        }
        if (action->shortcut().isEmpty())
            continue;
        auto* refusal = new QShortcut(action->shortcut(), this);
        // Must be the opposite of the menu's state: if the item and this shortcut were both active
        // on one key, Qt would treat the key as ambiguous and trigger neither.
        refusal->setEnabled(!serviceMenu_->isEnabled());
        connect(refusal, &QShortcut::activated, this,
                [this] { Status_->SMessage->ShowResult(TService::NeedsDeviceText()); });
        // The window owns the shortcut as its parent; the list only keeps it within reach for
        // later switching.
        serviceRefusals_.push_back(refusal);
    }
}

void TMainForm::FocusControl(const char* name)
{
    // The search uses the object name at the moment of the key press and covers nested children. A
    // name that matches no widget is ignored silently, so renaming a control disables its menu
    // entry without an error.
    if (auto* control = findChild<QWidget*>(QString::fromLatin1(name)))
        control->setFocus(Qt::ShortcutFocusReason);
}

void TMainForm::CreateMenus()
{
    auto fill = [this](QMenu* menu, const std::vector<MenuItem>& items) {
        for (const auto& item : items)
            AddItem(menu, QCoreApplication::translate("MainUnit", item.caption),
                    QKeySequence(QString::fromLatin1(item.shortcut)), item.helpContext, item.action);
    };
    // The closure keeps only the pointer, so pass string literals, which live as long as the
    // program.
    auto focus = [this](const char* name) { return [this, name] { FocusControl(name); }; };
    // service_ is read when the item is triggered, not here, so it need not exist yet while the
    // menus are built. The handlers receive a null sender.
    auto service = [this](void (TService::*handler)(QObject*)) {
        return [this, handler] { (service_.get()->*handler)(nullptr); };
    };

    fill(AddMenu(QCoreApplication::translate("MainUnit", "&Datei"), 0),
         {
             {QT_TRANSLATE_NOOP("MainUnit", "Parallelschnittstelle LPTx"), "", 102,
              [this] { OpenPortDialog(); }},
             {QT_TRANSLATE_NOOP("MainUnit", "Verbindung prüfen"), "", 102, [this] { CheckConnection(); }},
             {QT_TRANSLATE_NOOP("MainUnit", "Internet"), "", 104,
              [this] { GoToURL(Settings_->AboutContacts().AboutUrl); }},
             {"-", "", 0, {}},
             {QT_TRANSLATE_NOOP("MainUnit", "Programm beenden"), "", 106, [this] { close(); }},
         });

    fill(
        AddMenu(QCoreApplication::translate("MainUnit", "&Selektieren"), 110),
        {
            {QT_TRANSLATE_NOOP("MainUnit", "Mikro1 Schieberegler"), "F2", 0,
             focus("ReglerMikro1.SchiebeRegler")},
            {QT_TRANSLATE_NOOP("MainUnit", "Mikro1 Pegeleingabe"), "Shift+F2", 0,
             focus("ReglerMikro1.Level")},
            {QT_TRANSLATE_NOOP("MainUnit", "Mikro1 Elektret"), "Ctrl+F2", 0, focus("ReglerMikro1.Electret")},
            {QT_TRANSLATE_NOOP("MainUnit", "Mikro2 Schieberegler "), "F3", 0,
             focus("ReglerMikro2.SchiebeRegler")},
            {QT_TRANSLATE_NOOP("MainUnit", "Mikro2 Pegeleingabe"), "Shift+F3", 0,
             focus("ReglerMikro2.Level")},
            {QT_TRANSLATE_NOOP("MainUnit", "Mikro2 Elektret "), "Ctrl+F3", 0, focus("ReglerMikro2.Electret")},
            {QT_TRANSLATE_NOOP("MainUnit", "Mikrofonauswahl"), "Ctrl+M", 0, focus("MikrofonAusw")},
            {QT_TRANSLATE_NOOP("MainUnit", "Tiefpass"), "Ctrl+T", 0, focus("TiefPass")},
            {QT_TRANSLATE_NOOP("MainUnit", "Hochpass"), "Ctrl+H", 0, focus("HochPass")},
            {"-", "", 0, {}},
            {QT_TRANSLATE_NOOP("MainUnit", "Absorberwirkung"), "Ctrl+A", 0, focus("Wirkung")},
            {QT_TRANSLATE_NOOP("MainUnit", "VOX-Schwelle"), "Ctrl+V", 0, focus("Vox.Sense")},
            {QT_TRANSLATE_NOOP("MainUnit", "VOX-Haltezeit"), "Ctrl+Alt+V", 0, focus("Vox.Delay")},
            {QT_TRANSLATE_NOOP("MainUnit", "Zusatzfunktion"), "Ctrl+Z", 0, focus("Zusatz")},
            {QT_TRANSLATE_NOOP("MainUnit", "Multifunktionseingang"), "Ctrl+F", 0, focus("MultiFunc")},
            {QT_TRANSLATE_NOOP("MainUnit", "Multifunktionseingang Toggle"), "F5", 0,
             [this] { ToggleMultiFunctionInput(); }},
            {"-", "", 0, {}},
            {QT_TRANSLATE_NOOP("MainUnit", "Ausgang Schieberegler "), "F4", 0,
             focus("ReglerOutput.SchiebeRegler")},
            {QT_TRANSLATE_NOOP("MainUnit", "Ausgang Pegeleingabe "), "Shift+F4", 0,
             focus("ReglerOutput.Level")},
            {QT_TRANSLATE_NOOP("MainUnit", "Ausgang Pegelbereich "), "Ctrl+F4", 0,
             focus("ReglerOutput.PegelBereich")},
            {QT_TRANSLATE_NOOP("MainUnit", "AGC"), "Ctrl+G", 0, focus("Agc")},
            {QT_TRANSLATE_NOOP("MainUnit", "Messtonpegel"), "Ctrl+S", 0, focus("Normpegel")},
            {"-", "", 0, {}},
            {QT_TRANSLATE_NOOP("MainUnit", "GALA-Anhebung"), "Ctrl+R", 0, focus("Anhebung")},
            {QT_TRANSLATE_NOOP("MainUnit", "GALA-Kopplung"), "Ctrl+C", 0, focus("Kopplung")},
            {QT_TRANSLATE_NOOP("MainUnit", "GALA-Steuergeschwindigkeit"), "Ctrl+D", 0,
             focus("GALAbereich.Delay")},
        });

    serviceMenu_ = AddMenu(QCoreApplication::translate("MainUnit", "Se&rvice"), 120);
    fill(serviceMenu_, {
                           {QT_TRANSLATE_NOOP("MainUnit", "Programmübertragung"), "F6", 0,
                            service(&TService::Programmbertragen1Click)},
                           {QT_TRANSLATE_NOOP("MainUnit", "Primärinitialisierung"), "F7", 0,
                            service(&TService::PrimaryBoot1Click)},
                           {QT_TRANSLATE_NOOP("MainUnit", "Seriennummer einstellen"), "F8", 0,
                            service(&TService::Seriennummereinstellen1Click)},
                       });
    // The submenu's title takes its letter from the service menu's set, while the items inside it
    // draw on their own.
    QMenu* tests =
        serviceMenu_->addMenu(MarkInMenu(serviceMenu_, QCoreApplication::translate("MainUnit", "Testen")));
    fill(tests, {
                    {QT_TRANSLATE_NOOP("MainUnit", "Speichertest           (1..32768)"), "Ctrl+Alt+S", 0,
                     service(&TService::Speichertest1Click)},
                    {QT_TRANSLATE_NOOP("MainUnit", "Checksumme Flash      (0=OK)"), "Ctrl+Alt+C", 0,
                     service(&TService::Speicherinhalt16bit1Click)},
                    {QT_TRANSLATE_NOOP("MainUnit", "Programmlänge        (0..4095)"), "Ctrl+Alt+L", 0,
                     service(&TService::Speicherinhalt8bit1Click)},
                    {QT_TRANSLATE_NOOP("MainUnit", "Flash-Tmp  Vergleich"), "Ctrl+Alt+T", 0,
                     service(&TService::FlashTmpVergleich1Click)},
                    {QT_TRANSLATE_NOOP("MainUnit", "Flash-Programm Vergleich"), "Ctrl+Alt+P", 0,
                     service(&TService::FlashPrgVergleich1Click)},
                    {QT_TRANSLATE_NOOP("MainUnit", "Flash Dump:     Byteseriell"), "Ctrl+Alt+F", 0,
                     service(&TService::FlashDumpByteseriell1Click)},
                    {QT_TRANSLATE_NOOP("MainUnit", "Memory Dump: Wortseriell"), "Ctrl+Alt+M", 0,
                     service(&TService::MemorydumpWortseriell1Click)},
                });
    // Disabling comes before the next call, which copies this state: the refusals then start
    // enabled. That call also needs the finished menu, since it walks the actions present at that
    // time.
    serviceMenu_->setEnabled(false);
    RefuseServiceKeys(serviceMenu_);

    fill(AddMenu(QCoreApplication::translate("MainUnit", "&Hilfe"), 0),
         {
             {QT_TRANSLATE_NOOP("MainUnit", "Hilfethemen"), "F10", 0, [] { qx::ShowHelpTopic(0); }},
             {"-", "", 0, {}},
             {QT_TRANSLATE_NOOP("MainUnit", "Programminfo"), "Ctrl+F10", 0, [this] { ShowAboutBox(); }},
         });

    // F1 has no menu entry, so it needs a shortcut of its own on the window.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &TMainForm::ShowFocusedHelp);

    popup_ = new QMenu(this);
    fill(popup_, {
                     {QT_TRANSLATE_NOOP("MainUnit", "Beenden"), "", 0, [this] { close(); }},
                     {"-", "", 0, {}},
                     {QT_TRANSLATE_NOOP("MainUnit", "Abbrechen"), "", 0, {}},
                 });
}
