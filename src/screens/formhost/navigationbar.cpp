/*
 * Each build function lays a generated form out on a new widget and hands back pointers to the
 * parts that others drive. The form object is a local and may go, because the widgets belong to
 * their Qt parent; the returned struct owns nothing.
 */
#include "screens/formhost/navigationbar.h"

#include "screens/formhost/navigationtemplates.h"
#include "ui_abschlusstext.h"
#include "ui_seitennavigation.h"

#include <QWidget>

NavigationBar NavigationBar::build(QWidget* parent) {
    navigationtemplates::InitResources();
    auto* bar = new QWidget(parent);
    Ui::SeitenNavigation form;
    form.setupUi(bar);
    NavigationBar built;
    built.bar = bar;
    built.back = form.PfeilZurueck;
    built.counter = form.SeitenAnzahl;
    built.pageCount = form.SeitenVon;
    built.dots = form.Kugeln;
    built.forward = form.PfeilVor;
    built.send = form.SendButton;
    return built;
}

AbschlussTextPanel AbschlussTextPanel::build(QWidget* parent) {
    auto* panel = new QWidget(parent);
    Ui::AbschlussText form;
    form.setupUi(panel);
    // An explicit hide keeps the panel closed when its parent is shown.
    panel->hide();
    AbschlussTextPanel built;
    built.panel = panel;
    built.abschlussTextFeld = form.AbschlussTextFeld;
    built.hinweisLogo = form.HinweisLogo;
    built.weiter = form.AbschlussWeiter;
    built.contentLayout = form.inhaltLayout;
    return built;
}
