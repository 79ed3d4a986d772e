#pragma once
// The main window: an eight-column abacus, its counters and readouts, and the commands that
// choose the base, count, convert a typed number and run the exercise.
//
// The handlers are written as the ordered steps of each command; the computation they need
// (digits, bead rule, carry test, integer reading) lives in the model. The counters' captions
// are the source of truth for the picture: the beads, the carry test and the lower limit of
// counting all read them back.

#include "forms/Descriptions.h"
#include "model/Numeration.h"
#include "ui/Controls.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <string>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;

class TForm2;

// The counting state shared by every method of the main window.
struct TEtatAbaque
{
    std::int32_t base = 0;
    std::int32_t nombre = 0;
    std::int32_t quotient = 0;
    std::int32_t maximum = 0;
    std::int32_t pas = 0;
    std::int32_t hauteurEquiv = 0;
    std::int32_t voirEquiv = 0;
    tarvelio::Chiffres chiffres;
    std::string nomBase;
    std::string saisie;
};

class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    // The author window that Image1 shows (created at start-up, after this window).
    void setFormAuteur(TForm2* auteur) { Form2 = auteur; }
    // The area that holds every control; controls are placed in its coordinates.
    QWidget* client() const { return client_; }

    TEtatAbaque EtatAbaque;

    // Event handlers.
    void FormCreate();
    void boutonAjouterClick();
    void boutonBaseClick();
    void boutonRAZClick();
    void boutonEnleverClick();
    void boutonConvertirClick();
    void Button4Click();
    void Edit1KeyPress(QChar& key);
    void Button5Click();
    void Button6Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void Image1Click();
    void Aide1Click();

    // Methods the handlers share.
    void Convertir();
    void AjouterEnlever();
    void AfficheAbaques();
    void effaceequiv();
    void position();
    void Ajuniteequiv();
    void equivalence(int k);
    void FinExo();
    void CacherRepere();
    void CacheDecimalConvertir();
    void CacheBaseNConvertir();
    void VoirDecimalConvertir();
    void VoirBaseNConvertir();
    void VoirReponse();

    // Beads by position (0 = units) and row (0 = bottom).
    std::array<std::array<ui::Shape*, tarvelio::nbRangees>, tarvelio::nbPositions> perles{};
    // Column counters by position.
    std::array<ui::AutoSizeLabel*, tarvelio::nbPositions> compteurs{};
    ui::AutoSizeLabel *pzero, *pun, *pdeux, *ptrois, *pquatre, *pcinq, *psix, *psept;

    // The equivalence row: squares by position, A1 … A8 and egal1 … egal7 by number - 1.
    std::array<ui::Shape*, tarvelio::nbPositions> carresEquiv{};
    std::array<ui::AutoSizeLabel*, 8> etiquettesA{};
    std::array<ui::AutoSizeLabel*, 7> egal{};

    ui::AutoSizeLabel *NbrDecimal, *basedix, *NbrBaseN, *baseN, *CptDecimal, *IndicBase;
    ui::Shape* Shape1;
    ui::AutoSizeLabel *Label1, *Label2, *Label3;
    QLineEdit* Edit1;
    QPushButton *boutonAjouter, *boutonBase, *boutonRAZ, *boutonEnlever, *boutonConvertir;
    QPushButton *Button4, *Button5, *Button6;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3;
    ui::PictureBox* Image1;
    QMenu* PopupMenu1;
    QAction* Aide1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void creerControles();
    void relierEvenements();
    tarvelio::Chiffres lireCompteurs() const;
    // Keeps the screen-reader descriptions of the counters and of the abacus current.
    void decrireAbaque();

    // What the screen-reader descriptions were last written from.
    descriptions::Etat decrit_;
    QScrollArea* defilement_;
    QWidget* client_;
    TForm2* Form2 = nullptr;
};
