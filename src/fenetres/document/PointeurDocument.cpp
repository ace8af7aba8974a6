// The pointer and the keys over a document window: presses, moves, releases and clicks of
// the drawing area and of its pane, what lies under the pointer, the wheel and the keys.

#include "fenetres/document/FenetreDocument.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/Messages.h"
#include "app/Parametres.h"
#include "docread/Nombres.h"
#include "fenetres/dialogues/Acceder.h"
#include "fenetres/dialogues/wndCommentaire.h"
#include "platform/Curseur.h"
#include "platform/FormesPointeur.h"
#include "fenetres/document/FenetreDocumentInterne.h"
#include "fenetres/dialogues/dlgRechercher.h"
#include "fenetres/base/ServicesCadre.h"

namespace orv {

using namespace fenetre;

// ---- Pointer ----------------------------------------------------------------------------------------------

void FenetreDocument::definirFormePointeur(FormePointeur forme) {
    // The shape last set is cached so that repeated moves over the same thing do not set the
    // cursor again. Defaut removes the area's own cursor so that it falls back to the inherited
    // one.
    if (forme == forme_) return;
    forme_ = forme;
    if (forme == FormePointeur::Defaut)
        picCadre->unsetCursor();
    else
        picCadre->setCursor(curseurPointeur(forme));
}

bool FenetreDocument::estDocumentCourant() const {
    ServicesCadre* cadre = servicesCadre();
    // When there is no frame, every window counts as current, so hovering still works.
    return !cadre || cadre->fenDocumentCourant() == this;
}

void FenetreDocument::souris(QMouseEvent* evenement, GesteSouris geste) {
    const QPointF position = evenement->position();
    switch (geste) {
        case GesteSouris::Pression: {
            picCadre->setFocus();
            // A middle press outside the overview starts panning. It keeps the press point and
            // both scroll bar values, and nothing else of the press is handled.
            if (evenement->button() == Qt::MiddleButton && !vue.bVue && !panoramique_) {
                panoramique_ = true;
                departPanoramique_ = position.toPoint();
                valeursDepartPanoramique_ = QPoint(hscCadre->value(), vscCadre->value());
                return;
            }
            // What lies under the pointer is known before the press is handled: looked at again
            // even when the pointer did not move, since a scroll or a zoom by wheel or keys may
            // have moved the picture under it.
            picCadre_MouseMove(evenement->buttons() & ~evenement->button(), evenement->modifiers(), position);
            // This flag is cleared before the press is handled; the release reads it to tell a
            // press that took the view rectangle from a click.
            pressionDeplacement_ = false;
            picCadre_MouseDown(evenement->button(), evenement->modifiers(), position);
            break;
        }
        case GesteSouris::Deplacement:
            if (panoramique_) {
                // Panning sets the bars from their values at the press rather than step by step,
                // so rounding does not build up. The drag is scaled by echelleDefilement and
                // divided by the zoom ratio, or 1 if that is not positive; with a ratio of 2 and a
                // scale of 1, a 40-pixel drag to the right lowers the horizontal value by 20.
                const double z = vue.fRapportZoom > 0 ? vue.fRapportZoom : 1.0;
                const double s = echelleDefilement();
                const QPoint d = position.toPoint() - departPanoramique_;
                hscCadre->setValue(valeursDepartPanoramique_.x() - versEntier32Borne(d.x() * s / z));
                vscCadre->setValue(valeursDepartPanoramique_.y() - versEntier32Borne(d.y() * s / z));
                return;
            }
            picCadre_MouseMove(evenement->buttons(), evenement->modifiers(), position);
            break;
        case GesteSouris::SecondePression:
            // The second press of a left double click is only noted. Its release is swallowed
            // below, so the double click gives one click rather than two.
            if (evenement->button() == Qt::LeftButton) secondeCliqueDouble_ = true;
            return;
        case GesteSouris::Relachement: {
            if (evenement->button() == Qt::MiddleButton && panoramique_) {
                panoramique_ = false;
                return;
            }
            if (evenement->button() == Qt::LeftButton && secondeCliqueDouble_) {
                secondeCliqueDouble_ = false;
                return;
            }
            // A press that took the view rectangle (dropped now, or given up with Escape) is not
            // a click on the document: the glyph or reference under it stays untouched.
            const bool depot = bDeplacementRectVue || pressionDeplacement_;
            pressionDeplacement_ = false;
            picCadre_MouseUp(evenement->button(), evenement->modifiers(), position);
            // A click counts only for the left button, only when no rectangle was taken, and only
            // when the release falls inside the area.
            if (evenement->button() == Qt::LeftButton && !depot && picCadre->rect().contains(position.toPoint()))
                picCadre_Click();
            break;
        }
    }
}

void FenetreDocument::molette(QWheelEvent* evenement, bool panneau) {
    evenement->accept();
    const QPoint angle = evenement->angleDelta();
    // The origin and zoom are saved beforehand to tell afterwards whether the picture moved.
    const PointL origineAvant = origineVue();
    const int zoomAvant = vue.lIndiceZoom;
    // Over the pane, the pixel of the drawing area level with the pointer (left of the area).
    const QPointF position =
        panneau ? QPointF(picCadre->mapFrom(this, picPanneau->mapTo(this, evenement->position().toPoint())))
                : evenement->position();
    if (evenement->modifiers() & Qt::ControlModifier) {
        // Deltas add up at 120 per notch, so wheels with finer steps act once per whole notch:
        // three deltas of 40 give one step. The vertical delta is used, or the horizontal one when
        // there is no vertical delta, and each whole notch sends +1 or -1 to zoomerAutourDe at the
        // pointer.
        resteMolette_ += angle.y() != 0 ? angle.y() : angle.x();
        while (std::abs(resteMolette_) >= 120) {
            const int pas = resteMolette_ > 0 ? 1 : -1;
            resteMolette_ -= pas * 120;
            zoomerAutourDe(pas, position.toPoint());
        }
    } else if (!vue.bVue) {
        // The pane scrolls vertically with the drawing, never sideways.
        const bool horizontal =
            !panneau && ((evenement->modifiers() & Qt::ShiftModifier) || (angle.y() == 0 && angle.x() != 0));
        // Horizontal scrolling keeps its own remainder apart from vertical scrolling, so a partial
        // notch on one axis never carries over to the other. Without Ctrl, the overview ignores
        // the wheel.
        int& reste = horizontal ? resteMoletteH_ : resteMolette_;
        reste += angle.y() != 0 ? angle.y() : angle.x();
        QScrollBar* barre = horizontal ? hscCadre : vscCadre;
        while (std::abs(reste) >= 120) {
            const int pas = reste > 0 ? 1 : -1;
            reste -= pas * 120;
            // A positive notch lowers the bar's value by one single step, scrolling towards the
            // start.
            barre->setValue(barre->value() - pas * barre->singleStep());
        }
    }
    // The picture moved under the resting pointer: what is now under it gives the pointer
    // shape, the status line and the comment pop-up.
    if (!(origineVue() == origineAvant) || vue.lIndiceZoom != zoomAvant) {
        if (panneau)
            survolerPanneauEn(evenement->position());
        else
            // The area may have moved beside a pane that follows the zoom: the pointer's pixel
            // is read again from its place on the screen.
            picCadre_MouseMove(evenement->buttons(), evenement->modifiers(),
                               picCadre->mapFromGlobal(evenement->globalPosition()));
    }
}

// ---- Keys ----------------------------------------------------------------------------------------------

bool FenetreDocument::eventFilter(QObject* objet, QEvent* evenement) {
    switch (evenement->type()) {
        case QEvent::KeyPress:
            // Key events are consumed when the handler returns true and passed on when it returns
            // false.
            return Form_KeyDown(static_cast<QKeyEvent*>(evenement));
        case QEvent::KeyRelease:
            return Form_KeyUp(static_cast<QKeyEvent*>(evenement));
        case QEvent::Leave:
            // The pointer cannot rest on a marker outside the drawing area.
            if (objet == picCadre || objet == picPanneau)
                protegerEnSilence([] {
                    if (wndCommentaire::estVisible()) wndCommentaire::Fermer();
                });
            break;
        default:
            break;
    }
    return QWidget::eventFilter(objet, evenement);
}

bool FenetreDocument::Form_KeyDown(QKeyEvent* evenement) {
    return proteger("Form_KeyDown", false, [&]() -> bool {
        const int touche = evenement->key();
        // Escape is always consumed, and it gives up a rectangle drag that is in progress.
        if (touche == Qt::Key_Escape) {
            if (bDeplacementRectVue) annulerDeplacementRectVue();
            return true;
        }
        if (touche == Qt::Key_Space) {
            // Arming is only meaningful in the overview, where the view rectangle is drawn.
            if (vue.bVue && !bDeplacementRectVue) {
                bDeplacementRectVuePossible = true;
                // If the pointer is already inside the view rectangle when Space is pressed, the
                // move shape appears at once, with no need to move the pointer.
                if (pointeurDansRectangleVue()) {
                    definirFormePointeur(FormePointeur::Deplacer);
                    bDansDeplacementRectVue = true;
                }
            }
            return true;
        }
        if (touche == Qt::Key_F5) {
            // F5 repaints the visible area and pane at once, with the hourglass shown while it
            // runs.
            CurseurSablier sablier;
            if (picCadre->isVisible()) picCadre->repaint();
            if (picPanneau->isVisible()) picPanneau->repaint();
            return true;
        }
        if (touche == Qt::Key_Control) {
            bBoutonControlEnfonce = true;
            // What lies under the pointer may take another shape with Ctrl.
            if (!(vue.bVue && bDansDeplacementRectVue) && charge_)
                appliquerSurvol(document_->survoler({lXSouris, lYSouris}, vue, true, *mesure_),
                                QPointF(fXSourisPhysique, fYSourisPhysique), picCadre);
            return true;
        }
        // Arrow and page keys scroll only outside the overview and without Ctrl or Alt, using the
        // bars' own step actions.
        if (!vue.bVue && !(evenement->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            switch (touche) {
                case Qt::Key_Left: hscCadre->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
                case Qt::Key_Right: hscCadre->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
                case Qt::Key_Up: vscCadre->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
                case Qt::Key_Down: vscCadre->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
                case Qt::Key_PageUp: vscCadre->triggerAction(QAbstractSlider::SliderPageStepSub); return true;
                case Qt::Key_PageDown: vscCadre->triggerAction(QAbstractSlider::SliderPageStepAdd); return true;
                default: break;
            }
        }
        // Other keys are not consumed and go on to their usual target.
        return false;
    });
}

bool FenetreDocument::Form_KeyUp(QKeyEvent* evenement) {
    return proteger("Form_KeyUp", false, [&]() -> bool {
        // Auto-repeated releases change nothing. While Space is held they are consumed, so an
        // armed move stays armed.
        if (evenement->isAutoRepeat()) return evenement->key() == Qt::Key_Space;
        const int touche = evenement->key();
        if (touche == Qt::Key_Space) {
            // Only an armed move has something to give up: elsewhere the pointer keeps the shape
            // of what lies under it (a hand over a reference stays a hand).
            if (!bDeplacementRectVue && (bDeplacementRectVuePossible || bDansDeplacementRectVue)) {
                bDeplacementRectVuePossible = false;
                bDansDeplacementRectVue = false;
                definirFormePointeur(FormePointeur::Defaut);
            }
            return true;
        }
        if (touche == Qt::Key_Control) {
            bBoutonControlEnfonce = false;
            // Releasing Ctrl works the hover out again without it, under the same condition as the
            // press.
            if (!(vue.bVue && bDansDeplacementRectVue) && charge_)
                appliquerSurvol(document_->survoler({lXSouris, lYSouris}, vue, false, *mesure_),
                                QPointF(fXSourisPhysique, fYSourisPhysique), picCadre);
            return true;
        }
        return false;
    });
}


// ---- What lies under the pointer -------------------------------------------------------------------

void FenetreDocument::montrerCommentaire(const std::string& commentaire, QPointF position, QWidget* zone) {
    wndCommentaire::Afficher(commentaire);
    // The pop-up is placed 20 pixels below the pointer, with both coordinates clamped to 32-bit
    // integers and mapped to the screen from the widget that reported it.
    const QPoint point(versEntier32Borne(position.x()), versEntier32Borne(position.y()) + 20);
    SYS_AfficherCommentaire(zone->mapToGlobal(point));
}

void FenetreDocument::appliquerSurvol(const Survol& s, QPointF position, QWidget* zone) {
    // The hover and its target are stored first, because the click, the right press and the Ctrl
    // keys read them later.
    survol = s;
    strURL = s.cible;
    // A comment already showing is left where it first appeared; it is not moved to follow the
    // pointer.
    if (s.element != 0 && s.surCommentaire && !wndCommentaire::estVisible())
        montrerCommentaire(s.commentaire, position, zone);
    // In the overview the status line shows the element's overview text, or MESSAGE_VUE_SURVOL
    // away from elements. Elsewhere a non-empty line is cleared over an element, and the branches
    // below may then write it.
    if (s.element != 0) {
        if (vue.bVue)
            AfficherMessage(s.texteStatutVue);
        else if (!messageAffiche().empty())
            AfficherMessage("");
    } else if (vue.bVue) {
        AfficherMessage(MESSAGE_VUE_SURVOL);
    }

    // Pointer shape and status line. Inside the armed view rectangle a press drags the
    // rectangle whatever lies under it, so the move shape stays over everything.
    const bool garderDeplacer = vue.bVue && bDansDeplacementRectVue;
    // Shapes go by priority: a part with its own shape first, then a target (hand), then an
    // element, then nothing. The last case returns to the default only when another shape was set.
    if (s.zone != 0) {
        // A part of an element with a shape of its own (a glyph).
        if (!garderDeplacer) definirFormePointeur(s.forme);
    } else if (!s.cible.empty()) {
        // The status line is written only when its text would change.
        if (!vue.bVue && !s.texteStatut.empty() && messageAffiche() != s.texteStatut) AfficherMessage(s.texteStatut);
        if (!garderDeplacer) definirFormePointeur(FormePointeur::Main);
    } else if (s.element != 0) {
        if (!garderDeplacer) {
            if (!vue.bVue) AfficherMessage(s.texteStatut);
            definirFormePointeur(s.forme);
        }
    } else if (!garderDeplacer && formePointeur() != FormePointeur::Defaut) {
        if (!vue.bVue) AfficherMessage("");
        definirFormePointeur(FormePointeur::Defaut);
    }

    // The comment pop-up closes as soon as the pointer is no longer on a commented element.
    if (wndCommentaire::estVisible() && !(s.element != 0 && s.surCommentaire)) wndCommentaire::Fermer();
}

void FenetreDocument::picCadre_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers touches, QPointF position) {
    // Moves are ignored until the document is loaded, and also in a window that is not the frame's
    // current document.
    if (!charge_ || !estDocumentCourant()) return;
    proteger("picCadre_MouseMove", [&] {
        bBoutonControlEnfonce = touches.testFlag(Qt::ControlModifier);
        fXSourisPhysique = float(position.x());
        fYSourisPhysique = float(position.y());
        // Both positions are kept: the physical one for pop-ups and later re-hovers, and the
        // logical one for the kind.
        const PointL logique = versLogique(position);
        lXSouris = logique.x;
        lYSouris = logique.y;

        // While the view rectangle is being dragged nothing is hovered; the hover is emptied and
        // the move drives the drag.
        if (vue.bVue && bDeplacementRectVue) {
            strURL.clear();
            survol = Survol{};
            etapeDeplacementRectVue();
            return;
        }
        const Survol s = document_->survoler(logique, vue, bBoutonControlEnfonce, *mesure_);
        // The armed rectangle is followed before the hover is applied, because appliquerSurvol
        // reads bDansDeplacementRectVue.
        if (vue.bVue && bDeplacementRectVuePossible) suivreRectangleVue();
        appliquerSurvol(s, position, picCadre);
    });
}

void FenetreDocument::ouvrirMenu(QMenu* menu, QPointF position, QWidget* zone) {
    if (!zone) zone = picCadre;
    // popup returns at once, and the chosen command runs later from the event loop.
    menu->popup(zone->mapToGlobal(QPoint(versEntier32Borne(position.x()), versEntier32Borne(position.y()))));
}

void FenetreDocument::picCadre_MouseDown(Qt::MouseButton bouton, Qt::KeyboardModifiers touches, QPointF position) {
    if (!charge_) return;
    proteger("picCadre_MouseDown", [&] {
        bBoutonControlEnfonce = touches.testFlag(Qt::ControlModifier);
        lXDepartSouris = versEntier32Borne(position.x());
        lYDepartSouris = versEntier32Borne(position.y());
        const PointL logique = versLogique(position);
        lXSouris = logique.x;
        lYSouris = logique.y;
        // Each press starts with all button and click flags cleared. The release sets a click flag
        // only when no drag was noted for that button.
        bBoutonGaucheEnfonce = bBoutonDroitEnfonce = bClicBoutonGauche = bClicBoutonDroit = false;
        bDeplacementBoutonGaucheEffectue = bDeplacementBoutonDroitEffectue = false;

        // Inside the armed view rectangle, a press of any button starts the rectangle drag instead
        // of an ordinary press.
        if (vue.bVue && bDansDeplacementRectVue) {
            commencerDeplacementRectVue();
            return;
        }
        if (bouton == Qt::LeftButton) {
            bBoutonGaucheEnfonce = true;
        } else if (bouton == Qt::RightButton) {
            bBoutonDroitEnfonce = true;
            // The hover is copied at the right press, and the menu's commands use this copy,
            // whatever the pointer crosses while the menu is open.
            survolMenuFlottant = survol;
            const CapaciteReferences* references = document_->references();
            // The menu is chosen by priority: an element with references, then a target that lies
            // on a reference, then a link menu from the kind, then the general pop-up. A target
            // with surReference false falls through to the link check.
            if (survol.element != 0 && references && references->referencesElement(survol)) {
                MettreAJourMenuFlottantElement();
                ouvrirMenu(mnuFlottantElementPopup, position);
            } else if (!survol.cible.empty() && survol.surReference) {
                MettreAJourMenuFlottantLiens(survol.cible);
                ouvrirMenu(mnuFlottantAccesPopup, position);
            } else if (const std::optional<MenuLien> lien =
                           references ? references->menuLien(survol, vue) : std::optional<MenuLien>()) {
                MettreAJourMenuFlottantFluxLiens(*lien);
                ouvrirMenu(mnuFlottantFluxPopup, position);
            } else {
                MettreAJourMenuFlottant();
                ouvrirMenu(mnuFlottantpopup, position);
            }
            // The element is dropped from the live hover once its menu is open; the copy keeps it
            // for the commands.
            survol.element = 0;
        }
    });
}

void FenetreDocument::picCadre_MouseUp(Qt::MouseButton bouton, Qt::KeyboardModifiers, QPointF position) {
    if (!charge_) return;
    proteger("picCadre_MouseUp", [&] {
        const PointL logique = versLogique(position);
        lXSouris = logique.x;
        lYSouris = logique.y;
        // A release counts as a click only for the button pressed in the area, and only when no
        // drag was noted with it.
        if (bouton == Qt::LeftButton && bBoutonGaucheEnfonce) {
            if (!bDeplacementBoutonGaucheEffectue) bClicBoutonGauche = true;
            bBoutonGaucheEnfonce = false;
        } else if (bouton == Qt::RightButton && bBoutonDroitEnfonce) {
            if (!bDeplacementBoutonDroitEffectue) bClicBoutonDroit = true;
            bBoutonDroitEnfonce = false;
        }
        // A rectangle drag in progress is dropped on release, whatever the button.
        if (bDeplacementRectVue) deposerRectVue();
    });
}

void FenetreDocument::picCadre_Click() {
    if (!charge_) return;
    // A failure of the kind's click ends the click silently.
    ResultatClic r;
    protegerEnSilence([&] {
        // The kind decides what the click does; a redisposer result relays the whole area out
        // before any target or description is acted on.
        r = document_->cliquer(survol, bBoutonControlEnfonce);
        if (r.redisposer) {
            MettreAJourCadre(false, false);
            redessiner();
            // The missions searched changed with the layout.
            reinitialiserRechercheOuverte();
            // The elements moved under the pointer, which has not: what lies under it now gives
            // the pointer shape, the status line and the next click.
            picCadre_MouseMove(Qt::NoButton, bBoutonControlEnfonce ? Qt::ControlModifier : Qt::NoModifier,
                               QPointF(fXSourisPhysique, fYSourisPhysique));
        }
    });
    // What the click leads to runs outside the silent protection: a failure there is reported
    // by the procedure that fails.
    if (!r.cible.empty())
        GES_AccederReference(r.cible, strURLPathCourant);
    else if (r.description)
        EtablirDescription(false);
}

void FenetreDocument::survolerPanneauEn(QPointF position) {
    if (!charge_ || !estDocumentCourant()) return;
    protegerEnSilence([&] {
        fXSourisPhysique = float(position.x());
        fYSourisPhysique = float(position.y());
        // A kind without a pane does nothing here, but the physical position is still kept.
        CapacitePanneau* panneau = document_->panneau();
        if (!panneau) return;
        // The pane is hovered in its own pixels, not in logical units.
        const Survol s = panneau->survolerPanneau(
            PointL{versEntier32Borne(position.x()), versEntier32Borne(position.y())}, vue, *mesure_);
        survolPanneau = s;
        strURL = s.cible;
        // In the overview the status line shows the element's overview text, or MESSAGE_VUE away
        // from elements. Elsewhere it is written only when there is text to show or a line to
        // clear.
        if (vue.bVue) {
            AfficherMessage(s.element != 0 ? s.texteStatutVue : std::string(MESSAGE_VUE));
        } else if (!s.texteStatut.empty() || !messageAffiche().empty()) {
            AfficherMessage(s.texteStatut);
        }
        if (s.surCommentaire && !wndCommentaire::estVisible())
            montrerCommentaire(s.commentaire, position, picPanneau);
        else if (!s.surCommentaire && wndCommentaire::estVisible())
            wndCommentaire::Fermer();
        // The cursor is a hand over a target or wherever the kind asks for one, and the arrow
        // otherwise.
        const bool main = !s.cible.empty() || s.forme == FormePointeur::Main;
        picPanneau->setCursor(main ? curseurPointeur(FormePointeur::Main) : QCursor(Qt::ArrowCursor));
    });
}

void FenetreDocument::sourisPanneau(QMouseEvent* evenement, GesteSouris geste) {
    // The pane ignores the pointer until the document is loaded.
    if (!charge_) return;
    const QPointF position = evenement->position();
    switch (geste) {
        case GesteSouris::Deplacement:
            survolerPanneauEn(position);
            break;
        case GesteSouris::Pression:
            proteger("picActeurs_MouseDown", [&] {
                // Looked at again: a scroll or a zoom may have moved the pane under the pointer.
                survolerPanneauEn(position);
                lXDepartSouris = versEntier32Borne(position.x());
                lYDepartSouris = versEntier32Borne(position.y());
                bBoutonGaucheEnfonce = bBoutonDroitEnfonce = bClicBoutonGauche = bClicBoutonDroit = false;
                bDeplacementBoutonGaucheEffectue = bDeplacementBoutonDroitEffectue = false;
                if (evenement->button() == Qt::LeftButton) {
                    bBoutonGaucheEnfonce = true;
                } else if (evenement->button() == Qt::RightButton) {
                    bBoutonDroitEnfonce = true;
                    // As on the drawing area, the pane's hover is copied for the menu. Only the
                    // element menu or the general pop-up can open here.
                    survolMenuFlottant = survolPanneau;
                    const CapaciteReferences* references = document_->references();
                    if (survolPanneau.element != 0 && references && references->referencesElement(survolPanneau)) {
                        MettreAJourMenuFlottantElement();
                        ouvrirMenu(mnuFlottantElementPopup, position, picPanneau);
                    } else {
                        MettreAJourMenuFlottant();
                        ouvrirMenu(mnuFlottantpopup, position, picPanneau);
                    }
                    survolPanneau.element = 0;
                }
            });
            break;
        case GesteSouris::Relachement: {
            ResultatClic r;
            Survol element;
            proteger("picActeurs_MouseUp", [&] {
                CurseurSablier sablier;
                // A left click needs a left press that began on the pane and a release that falls
                // inside it; otherwise r stays empty and nothing follows.
                const bool clic = evenement->button() == Qt::LeftButton && bBoutonGaucheEnfonce;
                if (evenement->button() == Qt::LeftButton && bBoutonGaucheEnfonce) {
                    if (!bDeplacementBoutonGaucheEffectue) bClicBoutonGauche = true;
                    bBoutonGaucheEnfonce = false;
                } else if (evenement->button() == Qt::RightButton && bBoutonDroitEnfonce) {
                    if (!bDeplacementBoutonDroitEffectue) bClicBoutonDroit = true;
                    bBoutonDroitEnfonce = false;
                }
                if (clic && picPanneau->rect().contains(position.toPoint())) {
                    element = survolPanneau;
                    r = document_->cliquer(element, bBoutonControlEnfonce);
                }
            });
            // The click on the pane: its target is followed, or the element's description shown.
            if (!r.cible.empty())
                GES_AccederReference(r.cible, strURLPathCourant);
            else if (r.description)
                EtablirDescription(element, false);
            break;
        }
        default:
            break;
    }
}


}  // namespace orv
