#!/usr/bin/env python3
"""Writes the statement files of the tests (tests/banks/extractos) and of
the demo (db/demo/extractos) in the formats of docs/formatos-de-extracto.md.
Run from the repository's root; the files it writes are kept in git."""
import datetime
import os
import zipfile


def ancho(texto, n):
    return (texto or "")[:n].ljust(n)


def imp_ext(lineas, reservado=""):
    # (IMP_EXT: 6 reserved columns), fecha 10, concepto 60, comprobante 15,
    # débito 15, crédito 15, saldo 15
    return "".join(f"{reservado}{f:10}{ancho(c, 60)}{ancho(n, 15)}{(d or ''):>15}{(h or ''):>15}{s:>15}\n"
                   for f, c, n, d, h, s in lineas)


def imp_ext_v1(lineas):
    return imp_ext(lineas, "MOV001")


def centavos(valor):
    return str(round(abs(float(valor)) * 100)).rjust(15, "0")


def bipi(cuenta, sucursal, desde, hasta, detalles, informados=None, cortar=None):
    regs = ["1" + ancho(cuenta, 20) + ancho(sucursal, 4) + desde + hasta]
    for f, abrev, desc, nro, lado, importe, saldo in detalles:
        regs.append("2" + f + ancho(abrev, 20) + ancho(desc, 60) + ancho(nro, 15) + lado + centavos(importe)
                    + ("-" if float(saldo) < 0 else "+") + centavos(saldo))
    regs.append("9" + str(len(detalles) if informados is None else informados).rjust(6, "0"))
    regs = [r.ljust(199) + "*" for r in regs]
    if cortar is not None:
        regs[cortar] = regs[cortar][:150]
    return "".join(r + "\n" for r in regs)


def libro(ruta, lineas):
    def celda_texto(ref, t):
        t = (t or "").replace("&", "&amp;").replace("<", "&lt;")
        return f'<c r="{ref}" t="inlineStr"><is><t>{t}</t></is></c>' if t else ""

    def celda_numero(ref, v, estilo=0):
        return f'<c r="{ref}" s="{estilo}"><v>{v}</v></c>' if v not in (None, "") else ""

    filas = ['<row r="1">' + celda_texto("B1", "EXTRACTO DE CUENTA CORRIENTE 9430815/8") + "</row>",
             '<row r="3">' + celda_texto("B3", "Período: febrero de 2026") + "</row>",
             '<row r="5">' + "".join(celda_texto(f"{c}5", t) for c, t in
                                     zip("BCDEFG", ["Fecha", "Concepto", "Comprobante", "Débito", "Crédito", "Saldo"]))
             + "</row>"]
    r = 6
    for f, c, n, d, h, s in lineas:
        # A date, or the serial number a cell holds.
        serie = f if isinstance(f, int) else \
            (datetime.datetime.strptime(f, "%d/%m/%Y").date() - datetime.date(1899, 12, 30)).days
        filas.append(f'<row r="{r}">' + celda_numero(f"B{r}", serie, 1) + celda_texto(f"C{r}", c)
                     + celda_texto(f"D{r}", n) + celda_numero(f"E{r}", d) + celda_numero(f"F{r}", h)
                     + celda_numero(f"G{r}", s) + "</row>")
        r += 1
    filas.append(f'<row r="{r}">' + celda_texto(f"B{r}", "TOTALES DEL PERIODO FEBRERO") + "</row>")
    hoja = ('<?xml version="1.0" encoding="UTF-8"?><worksheet '
            'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
            + "".join(filas) + "</sheetData></worksheet>")
    partes = {
        "[Content_Types].xml": '<?xml version="1.0" encoding="UTF-8"?><Types '
                               'xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>',
        "xl/workbook.xml": '<?xml version="1.0" encoding="UTF-8"?><workbook '
                           'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
                           'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>'
                           '<sheet name="Extracto" sheetId="1" r:id="rId1"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels": '<?xml version="1.0" encoding="UTF-8"?><Relationships '
                                      'xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                                      '<Relationship Id="rId1" Type="worksheet" Target="worksheets/sheet1.xml"/>'
                                      '</Relationships>',
        "xl/styles.xml": '<?xml version="1.0" encoding="UTF-8"?><styleSheet '
                         'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts count="1">'
                         '<numFmt numFmtId="165" formatCode="dd/mm/yyyy"/></numFmts><cellXfs count="2">'
                         '<xf numFmtId="0"/><xf numFmtId="165"/></cellXfs></styleSheet>',
        "xl/worksheets/sheet1.xml": hoja,
    }
    fecha = (2026, 2, 1, 0, 0, 0)
    with zipfile.ZipFile(ruta, "w", zipfile.ZIP_DEFLATED) as z:
        for nombre, datos in partes.items():
            z.writestr(zipfile.ZipInfo(nombre, fecha), datos)


def escribir(ruta, texto):
    with open(ruta, "w", encoding="latin-1", newline="") as f:
        f.write(texto)


PRUEBAS = "tests/banks/extractos"
DEMO = "db/demo/extractos"
os.makedirs(PRUEBAS, exist_ok=True)
os.makedirs(DEMO, exist_ok=True)

# IMP_EXT: the concept opens with the bank's abbreviation (saldo anterior 1000.00).
ext = [("02/02/2026", "DEP EFVO SUC 0220", "7001", None, "5000.00", "6000.00"),
       ("05/02/2026", "CHEQUE 40012890", "40012890", "1200.50", None, "4799.50"),
       ("10/02/2026", "TRANSF REC PROVEEDOR 120", "", None, "300.00", "5099.50"),
       ("27/02/2026", "COMISION", "", "99.50", None, "5000.00")]
escribir(f"{PRUEBAS}/imp_ext.txt", imp_ext_v1(ext))
escribir(f"{PRUEBAS}/imp_ext_abreviatura_desconocida.txt",
         imp_ext_v1(ext[:1] + [("06/02/2026", "PAGO SERVICIOS LUZ", "", "50.00", None, "5950.00")]))

# IMP_EXT_TXT_V2 and IMP_EXT_V2: movement type and voucher number inside the description.
v2 = [("03/02/2026", "CHEQUE PAGADO 40012891", "", "2500.00", None, "-1500.00"),
      ("04/02/2026", "DEPOSITO EFECTIVO 00007002", "", None, "8000.00", "6500.00"),
      ("12/02/2026", "TRANSF. EMITIDA 0000000077", "", "1450.25", None, "5049.75"),
      ("28/02/2026", "IMPUESTO DEB/CRED", "", "49.75", None, "5000.00")]
escribir(f"{PRUEBAS}/imp_ext_txt_v2.txt", imp_ext(v2))
escribir(f"{PRUEBAS}/imp_ext_txt_v2_sin_tipo.txt",
         imp_ext(v2[:2] + [("20/02/2026", "COMISION MANTENIMIENTO", "", "30.00", None, "6470.00")]))
escribir(f"{PRUEBAS}/imp_ext_txt_v2_sin_configuracion.txt",
         imp_ext(v2[:1] + [("21/02/2026", "INTERESES GANADOS", "", None, "12.00", "-1488.00")]))
libro(f"{PRUEBAS}/imp_ext_v2.xlsx", v2)

# Refused, naming their line: an amount with an exponent, one with more
# decimals than the currency has; a sheet's date serial past any calendar,
# a sheet's amount of three decimals.
escribir(f"{PRUEBAS}/imp_ext_exponente.txt",
         imp_ext_v1(ext[:1] + [("05/02/2026", "CHEQUE 40012890", "40012890", "121.2e3", None, "4799.50")]))
escribir(f"{PRUEBAS}/imp_ext_tres_decimales.txt",
         imp_ext_v1(ext[:2] + [("10/02/2026", "TRANSF REC PROVEEDOR 120", "", None, "300.005", "5099.50")]))
libro(f"{PRUEBAS}/imp_ext_v2_fecha_fuera.xlsx", v2[:1] + [(3000000,) + v2[1][1:]])
libro(f"{PRUEBAS}/imp_ext_v2_tres_decimales.xlsx",
      v2[:2] + [("12/02/2026", "TRANSF. EMITIDA 0000000077", "", "1450.255", None, "5049.75")])

# IMP_EXT_BIPI: fixed-length records of account 9430815/8, branch 0220.
det = [("20260202", "DEP EFVO", "DEPOSITO EN EFECTIVO SUC 0220", "7003", "C", "2500.00", "3500.00"),
       ("20260209", "CHEQUE", "CHEQUE PAGADO POR CAMARA", "40012892", "D", "700.00", "2800.00"),
       ("20260226", "IMP LEY 25413", "IMPUESTO LEY 25413", "", "D", "16.80", "2783.20")]
escribir(f"{PRUEBAS}/imp_ext_bipi.txt", bipi("9430815/8", "0220", "20260201", "20260228", det))
escribir(f"{PRUEBAS}/imp_ext_bipi_corto.txt", bipi("9430815/8", "0220", "20260201", "20260228", det, cortar=2))
escribir(f"{PRUEBAS}/imp_ext_bipi_cuenta_mal.txt",
         bipi("9430815/8", "0220", "20260201", "20260228", det, informados=5))

# The demo's files, one per code, for a new statement of 111210001, February 2026.
escribir(f"{DEMO}/extracto_febrero_imp_ext.txt", imp_ext_v1(ext))
escribir(f"{DEMO}/extracto_febrero_imp_ext_txt_v2.txt", imp_ext(v2))
libro(f"{DEMO}/extracto_febrero_imp_ext_v2.xlsx", v2)
escribir(f"{DEMO}/extracto_febrero_imp_ext_bipi.txt", bipi("9430815/8", "0220", "20260201", "20260228", det))
