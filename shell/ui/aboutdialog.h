#pragma once
// TFrmAbout: the about box.
// The program's name, version and what it is for, its licence, and a link to its home page;
// a second page tells how to reach its makers (an e-mail address). The licence, the home page
// and the address are set when the program is configured, and each is shown only when it is
// set: the box never shows an address that is not real. A second page exists only with an
// address; Ctrl+Alt+Home turns to it. Close or Escape closes the box, which frees itself.

#include <QDialog>
#include <QString>

class QStackedWidget;

// What the about box tells besides the name; an empty text is left out.
struct TAboutFacts {
    QString Version;
    QString Licence;
    QString HomePage; // an address the desktop opens
    QString Contact; // an e-mail address
};

class TFrmAbout : public QDialog {
    Q_OBJECT
public:
    // The box with the facts the program was configured with.
    explicit TFrmAbout(QWidget *parent = nullptr);
    TFrmAbout(const TAboutFacts &facts, QWidget *parent = nullptr);

    static TAboutFacts ConfiguredFacts();
    static QString Version();

    // The page shown: 0 the program, 1 the contact.
    int CurrentPage() const;
    int PageCount() const;

private:
    QWidget *programPage(const TAboutFacts &facts);
    QWidget *contactPage(const TAboutFacts &facts);

    QStackedWidget *m_pages = nullptr;
};
