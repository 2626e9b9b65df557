/*
 * Exercises the shared resource window and the icon set behind it: loading on demand, the drawn
 * pictures, the dressing of buttons found by object name, and the font and colour given to labels,
 * frames and options. The tests share the one instance behind Instancia, so the first unloads it
 * before checking a fresh load, and the rest rely on Instancia loading it when needed. Pictures
 * are matched by cacheKey, which copies of one icon share. ColorLabel is a global that the last
 * test changes and sets to 0 at its end.
 */
#include "forms/IconosRecursos.h"
#include "forms/frmResources.h"
#include "startup/Globales.h"

#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// A window with some of the standard buttons (no CmdImportar, no CmdArbol)
// and the expand image.
struct VentanaConBotones {
  // Parent of every widget made in the constructor, so they are destroyed with it.
  QDialog ventana;
  // Gives null for a name outside the constructor's list, and the tests dereference the result
  // unchecked.
  QPushButton* boton(const QString& nombre) { return ventana.findChild<QPushButton*>(nombre); }
  VentanaConBotones() {
    for (QString n : {"CmdCerrar", "CmdGrabar", "CmdCancel", "CmdHerramientas", "CmdAgregar", "cmdDetalle_profundo",
                      "CmdConsultar", "CmdCopiar"}) {
      // Dropping the three-letter prefix turns CmdCerrar into "&Cerrar", so each button starts
      // with a text that the dressing has to clear.
      auto* b = new QPushButton(QStringLiteral("&") + n.mid(3), &ventana);
      b->setObjectName(n);
    }
    // A label, not a button, so boton() cannot find it.
    auto* imagen = new QLabel(QStringLiteral("+"), &ventana);
    imagen->setObjectName(QStringLiteral("CmdExpandirControl"));
    imagen->resize(20, 20);
  }
};

TEST(frmResources, SeCargaAlUsarlaYNuncaSeMuestra) {
  // Another test in the same process may already have loaded the instance.
  frmResources::Descargar();
  EXPECT_FALSE(frmResources::Cargada());
  frmResources& r = frmResources::Instancia();
  EXPECT_TRUE(frmResources::Cargada());
  EXPECT_EQ(r.windowTitle(), "Formulario de Resources - Permanece Invisible");
  EXPECT_FALSE(r.isVisible());
  EXPECT_EQ(r.ListadeImagenesInicio().size(), 2);
  // Equal keys show that the list holds the same pictures that Imagen returns, not second
  // drawings.
  EXPECT_EQ(r.ListadeImagenesInicio()[0].cacheKey(), r.Imagen("CmdOrden").cacheKey());
  EXPECT_EQ(r.ListadeImagenesInicio()[1].cacheKey(), r.Imagen("CmdHerramientas").cacheKey());
  EXPECT_EQ(r.Imagenes().size(), 1);
  EXPECT_FALSE(r.Abajo().isNull());
  EXPECT_TRUE(r.Imagen("NoExiste").isNull());
  // Unloaded by the report runner, it is loaded afresh by the next use.
  frmResources::Descargar();
  // The reference r dates from before the unload, so the next check asks Instancia again.
  EXPECT_FALSE(frmResources::Cargada());
  EXPECT_EQ(frmResources::Instancia().windowTitle(), "Formulario de Resources - Permanece Invisible");
}

// Every picture is drawn, visible at the sizes buttons use, and unlike the others.
TEST(frmResources, CadaBotonTieneSuPropioDibujo) {
  // Keyed by raw pixels, with the first name that produced them, so a failure can name both twins.
  std::map<QByteArray, QString> vistos;
  for (const QString& nombre : IconosRecursos::Nombres()) {
    for (int lado : {16, 24}) {
      const QImage img = IconosRecursos::Icono(nombre).pixmap(lado, lado).toImage();
      // QIcon may hand back a pixmap smaller than requested, which would make the pixel count
      // below meaningless.
      ASSERT_EQ(img.width(), lado) << nombre.toStdString();
      int pintados = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) pintados += qAlpha(img.pixel(x, y)) > 0;
      // Integer division sets the floor: more than 25 painted pixels at 16x16 and more than 57 at
      // 24x24.
      EXPECT_GT(pintados, lado * lado / 10) << nombre.toStdString();
    }
    const QImage img = IconosRecursos::Icono(nombre).pixmap(24, 24).toImage();
    const QByteArray bytes(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
    // When the pixels are already present emplace inserts nothing, and the iterator points at the
    // earlier name.
    auto [it, nuevo] = vistos.emplace(bytes, nombre);
    EXPECT_TRUE(nuevo) << nombre.toStdString() << " igual a " << it->second.toStdString();
  }
  // Counts distinct drawings, so adding or removing a name means changing this number.
  EXPECT_EQ(vistos.size(), 33u);
}

TEST(frmResources, VisteLosBotonesQueLaVentanaTiene) {
  VentanaConBotones v;
  const frmResources& r = frmResources::Instancia();
  r.GetInfoResources(v.ventana);
  EXPECT_EQ(v.boton("CmdAgregar")->text(), "");
  EXPECT_EQ(v.boton("CmdAgregar")->toolTip(), "Agregar");
  EXPECT_EQ(v.boton("CmdAgregar")->icon().cacheKey(), r.Imagen("CmdAgregar").cacheKey());
  // The tooltip is not cut from the object name, which would have given "Detalle_profundo".
  EXPECT_EQ(v.boton("cmdDetalle_profundo")->toolTip(), "Detalle");
  // The expand image takes its picture only.
  auto* imagen = v.ventana.findChild<QLabel*>("CmdExpandirControl");
  EXPECT_FALSE(imagen->pixmap().isNull());
  EXPECT_EQ(imagen->toolTip(), "");
}

// The three dressings differ in the tooltips of the same buttons, in the
// pictures of the item windows and in whether the tools button stays.
TEST(frmResources, LasTresFormasDeVestir) {
  struct Caso {
    void (frmResources::*vestir)(QWidget&) const;
    const char* cerrar;
    const char* cancel;
    const char* grabar;
    const char* fuenteGrabar;
    bool herramientasVisible;
  };
  const std::vector<Caso> casos = {
      {&frmResources::GetInfoResources, "Salir", "Cancelar", "Grabar", "CmdGrabar", false},
      {&frmResources::GetInfoResourcesItem, "Salir", "Salir", "Actualizar Item", "CmdGrabarItem", false},
      {&frmResources::GetInfoResourcesFiltro, "Cerrar", "Salir", "Actualizar Item", "CmdGrabarItem", true},
  };
  const frmResources& r = frmResources::Instancia();
  for (const auto& c : casos) {
    // A new window for each case, because a dressing leaves texts, tooltips and hidden buttons
    // behind.
    VentanaConBotones v;
    (r.*c.vestir)(v.ventana);
    EXPECT_EQ(v.boton("CmdCerrar")->toolTip(), c.cerrar);
    EXPECT_EQ(v.boton("CmdCancel")->toolTip(), c.cancel);
    EXPECT_EQ(v.boton("CmdGrabar")->toolTip(), c.grabar);
    EXPECT_EQ(v.boton("CmdGrabar")->icon().cacheKey(), r.Imagen(c.fuenteGrabar).cacheKey()) << c.grabar;
    EXPECT_EQ(v.boton("CmdGrabar")->text(), "");
    EXPECT_EQ(v.boton("CmdConsultar")->toolTip(), "Consultar");
    // isHidden is used because the window is never shown, so isVisible would be false in all three
    // cases.
    EXPECT_EQ(!v.boton("CmdHerramientas")->isHidden(), c.herramientasVisible) << c.cerrar;
  }
}

TEST(frmResources, FuentesYColorDeEtiquetasMarcosYOpciones) {
  QDialog ventana;
  auto etiqueta = [&](const QString& nombre, QWidget* padre) {
    auto* l = new QLabel(nombre, padre);
    l->setObjectName(nombre);
    return l;
  };
  QLabel* array0 = etiqueta("lblLabels", &ventana);
  QLabel* array3 = etiqueta("lblLabels(3)", &ventana);
  QLabel* otra = etiqueta("Label1", &ventana);
  auto* opcion = new QRadioButton("Opción", &ventana);
  auto* marco = new QGroupBox("Datos", &ventana);
  // Qt passes a parent's font and palette down to its children, so dressing the frame could reach
  // this label too.
  QLabel* dentro = etiqueta("Dentro", marco);
  auto* texto = new QLineEdit(marco);
  // Taken before the call, as the reference for the widgets that must not change.
  const QFont fuenteAntes = otra->font();
  const QColor colorAntes = otra->palette().color(QPalette::WindowText);

  ColorLabel = 255;  // red, as the family stores colours (0x00BBGGRR)
  frmResources::Instancia().SetInfoFontControles(ventana, "Arial", 7, true);
  for (QWidget* w : std::initializer_list<QWidget*>{array0, array3, opcion, marco}) {
    EXPECT_EQ(w->font().pointSize(), 7) << w->objectName().toStdString();
    EXPECT_TRUE(w->font().bold()) << w->objectName().toStdString();
    EXPECT_EQ(w->palette().color(QPalette::WindowText), QColor(255, 0, 0)) << w->objectName().toStdString();
  }
  EXPECT_EQ(otra->font(), fuenteAntes);
  EXPECT_EQ(otra->palette().color(QPalette::WindowText), colorAntes);
  // What a frame holds keeps its own font and colour.
  EXPECT_EQ(dentro->font().pointSize(), fuenteAntes.pointSize());
  EXPECT_FALSE(texto->font().bold());
  EXPECT_EQ(dentro->palette().color(QPalette::WindowText), colorAntes);

  // A colour that is no plain RGB value leaves the colour alone.
  ColorLabel = -2147483630;
  QDialog otraVentana;
  // The name is in capitals: getting size 9 below shows that the match ignores case.
  QLabel* l = etiqueta("LBLLABELS", &otraVentana);
  frmResources::Instancia().SetInfoFontControles(otraVentana, "Arial", 9, false);
  EXPECT_EQ(l->font().pointSize(), 9);
  EXPECT_EQ(l->palette().color(QPalette::WindowText), colorAntes);
  // The global outlives this test, so it must not keep the odd value.
  ColorLabel = 0;
}

}  // namespace
