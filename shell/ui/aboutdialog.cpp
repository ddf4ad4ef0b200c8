/*
 * Builds the about box as a stack of pages: the program page always, and a contact page only when
 * the facts carry an address. The one-argument constructor takes its facts from build-time macros
 * through ConfiguredFacts and hands them to the two-argument constructor. That constructor builds
 * the pages, the Close button and a shortcut that steps round the pages. Each text is a UI string
 * with the product name or a fact filled into its placeholder, and an empty licence, home page or
 * address leaves its part out.
 */
#include "shell/ui/aboutdialog.h"

#include "core/settings/uitexts.h"
#include "core/ui/namedwidget.h"
#include "core/ui/titlewidth.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The product name goes into the window title and into the bold heading of each page.
const QString kProduct = QStringLiteral("Dorwen CAD");

// A flat button that opens an address in the desktop's own program for it.
QPushButton *linkButton(const QString &caption, const QUrl &url, const char *name)
{
    // The lambda holds its own copy of the url, and the button is the connection's context, so the
    // link lives and dies with the button.
    auto *button = NewNamed<QPushButton>(QLatin1String(name), caption);
    button->setFlat(true);
    // Off, so that the link never becomes the dialog's default button and Enter does not open it.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QPushButton::clicked, button, [url] { QDesktopServices::openUrl(url); });
    return button;
}

QLabel *centredLabel(const QString &text, const char *name, QWidget *page)
{
    auto *label = NewNamed<QLabel>(QLatin1String(name), text, page);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}
} // namespace

// The values are fixed when the program is built; the constructor leaves out any licence, home
// page or address that is empty.
TAboutFacts TFrmAbout::ConfiguredFacts()
{
    return { Version(), QStringLiteral(DORWEN_LICENCE), QStringLiteral(DORWEN_HOME_PAGE),
        QStringLiteral(DORWEN_CONTACT_ADDRESS) };
}

QString TFrmAbout::Version()
{
    return QStringLiteral(DORWEN_VERSION);
}

TFrmAbout::TFrmAbout(QWidget *parent)
    : TFrmAbout(ConfiguredFacts(), parent)
{
}

TFrmAbout::TFrmAbout(const TAboutFacts &facts, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAbout"));
    // The dialog deletes itself when closed, so it must be made with new and no pointer to it may
    // be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    // The caption's placeholder gets the product name, a space and the version.
    setWindowTitle(GetUiString(UiKey::About::Caption).arg(kProduct + QLatin1Char(' ') + facts.Version));
    m_pages = NewNamed<QStackedWidget>(QStringLiteral("PageControl"), this);
    // The program page is index 0 and the contact page, when added, index 1, which is what
    // CurrentPage reports.
    m_pages->addWidget(programPage(facts));
    if (!facts.Contact.isEmpty())
        m_pages->addWidget(contactPage(facts));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *close = buttons->button(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("BtnClose"));
    close->setText(GetUiString(UiKey::General::BtnClose));
    // The Close button has the reject role, so it closes the box through reject, as Escape does.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(buttons);
    // Wide enough for the whole caption in the title bar.
    FitWidthToTitle(this);
    // Steps to the next page and wraps: with two pages 0 goes to 1 and 1 back to 0; with one page
    // (0 + 1) % 1 keeps page 0.
    auto *turn = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Home), this);
    connect(turn, &QShortcut::activated, this,
        [this] { m_pages->setCurrentIndex((m_pages->currentIndex() + 1) % m_pages->count()); });
}

int TFrmAbout::CurrentPage() const
{
    return m_pages->currentIndex();
}

int TFrmAbout::PageCount() const
{
    return m_pages->count();
}

QWidget *TFrmAbout::programPage(const TAboutFacts &facts)
{
    // Made without a parent; adding it to the stack makes the stack its owner.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabProgram"));
    auto *logo = NewNamed<QLabel>(QStringLiteral("ImgLogo"), page);
    // The logo is rendered from the SVG resource at 64 by 64 pixels.
    logo->setPixmap(QIcon(QStringLiteral(":/desktop/dorwen-cad.svg")).pixmap(64, 64));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addWidget(centredLabel(QStringLiteral("<b>%1</b>").arg(kProduct), "LblName", page));
    layout->addWidget(
        centredLabel(GetUiString(UiKey::About::Version).arg(facts.Version), "LblVersion", page));
    layout->addWidget(centredLabel(GetUiString(UiKey::About::Description), "LblDescription", page));
    // Name, version and description are always shown; the licence and the home-page link follow
    // only when set.
    if (!facts.Licence.isEmpty())
        layout->addWidget(
            centredLabel(GetUiString(UiKey::About::Licence).arg(facts.Licence), "LblLicence", page));
    if (!facts.HomePage.isEmpty())
        layout->addWidget(
            linkButton(GetUiString(UiKey::About::Home_Page) + QStringLiteral(": ") + facts.HomePage,
                QUrl(facts.HomePage), "PnlWeb"),
            0, Qt::AlignHCenter);
    return page;
}

// Called only with a non-empty address; the "mailto:" prefix makes the desktop open its mail
// program on it.
QWidget *TFrmAbout::contactPage(const TAboutFacts &facts)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabContact"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(centredLabel(QStringLiteral("<b>%1</b>").arg(kProduct), "LblContactName", page));
    layout->addWidget(linkButton(GetUiString(UiKey::About::Mail) + QStringLiteral(": ") + facts.Contact,
                          QUrl(QStringLiteral("mailto:") + facts.Contact), "LblMail"),
        0, Qt::AlignHCenter);
    // The stretch keeps the name and the mail link at the top of the page.
    layout->addStretch();
    return page;
}
