<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>About</name>
    <message>
        <source>Info über Quietrix Setup 2010</source>
        <translation>About Quietrix Setup 2010</translation>
    </message>
    <message>
        <source>Produkt</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Systemmerkmale</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Physikalischer Speicher (KB)</source>
        <translation>Physical memory (KB)</translation>
    </message>
    <message>
        <source>Auslagerungsspeicher(KB)</source>
        <translation>Swap space (KB)</translation>
    </message>
    <message>
        <source>Bezeichnung:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Copyright:</source>
        <translation>Copyright:</translation>
    </message>
    <message>
        <source>Internet:</source>
        <translation>Internet:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>Email:</translation>
    </message>
    <message>
        <source>Telefon:</source>
        <translation>Phone:</translation>
    </message>
    <message>
        <source>Fax:</source>
        <translation>Fax:</translation>
    </message>
    <message>
        <source>Prozessor:</source>
        <translation>Processor:</translation>
    </message>
    <message>
        <source>Betriebssystem:</source>
        <translation>Operating system:</translation>
    </message>
    <message>
        <source>Grafikauflösung:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>Insgesamt:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Verfügbar:</source>
        <translation>Available:</translation>
    </message>
</context>
<context>
    <name>AbsorberStatusUnit</name>
    <message>
        <source>Geräteinformationen</source>
        <translation>Device information</translation>
    </message>
    <message>
        <source>Programmversion:</source>
        <translation>Program version:</translation>
    </message>
    <message>
        <source>Modulversion:</source>
        <translation>Module version:</translation>
    </message>
    <message>
        <source>Seriennummer:</source>
        <translation>Serial number:</translation>
    </message>
    <message>
        <source>Verschiedene Ausgabestände (Hilfe: Selektieren/F1)</source>
        <translation>Firmware versions (help: Select/F1)</translation>
    </message>
</context>
<context>
    <name>AbsorberbereichUnit</name>
    <message>
        <source>Absorber</source>
        <translation>Absorber</translation>
    </message>
    <message>
        <source>Absorbereigenschaften (Hilfe: Selektieren/F1)</source>
        <translation>Absorber properties (help: Select/F1)</translation>
    </message>
</context>
<context>
    <name>AusgangsbereichUnit</name>
    <message>
        <source>Ausgang</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Pegel</source>
        <translation>Level</translation>
    </message>
</context>
<context>
    <name>ConnectionCheck</name>
    <message>
        <source>im Programm</source>
        <translation>in the program</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>problem</translation>
    </message>
    <message>
        <source>nicht geprüft</source>
        <translation>not checked</translation>
    </message>
    <message>
        <source>Abhilfe: %1</source>
        <translation>Fix: %1</translation>
    </message>
</context>
<context>
    <name>ConnectionReportUnit</name>
    <message>
        <source>Verbindung prüfen</source>
        <translation>Check connection</translation>
    </message>
    <message>
        <source>Kopieren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Speichern …</source>
        <translation>Save …</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Bericht speichern unter</source>
        <translation>Save report as</translation>
    </message>
    <message>
        <source>Textdateien (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>Alle Dateien (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; ist keine gewöhnliche Datei und bleibt unberührt.</source>
        <translation>The file &quot;%1&quot; is not a regular file and is left untouched.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; konnte nicht geschrieben werden.</source>
        <translation>The file &quot;%1&quot; could not be written.</translation>
    </message>
</context>
<context>
    <name>CtlCheck</name>
    <message>
        <source>Austausche</source>
        <translation>Exchanges</translation>
    </message>
    <message>
        <source>check erwartet höchstens --count N mit 0 &lt; N ≤ 100000</source>
        <translation>check expects at most --count N with 0 &lt; N ≤ 100000</translation>
    </message>
    <message>
        <source>Mit --portio NAME|PFAD eine vorhandene Port-Bibliothek wählen (installiert in lib/qxtool).</source>
        <translation>Choose an existing port library with --portio NAME|PATH (installed in lib/qxtool).</translation>
    </message>
</context>
<context>
    <name>CtlCommands</name>
    <message>
        <source>serial erwartet genau eine Seriennummer (0..16383)</source>
        <translation>serial expects exactly one serial number (0..16383)</translation>
    </message>
    <message>
        <source>Zu hohe Seriennummer (max. 16383)</source>
        <translation>Serial number too high (max. 16383)</translation>
    </message>
    <message>
        <source>set --file erwartet genau eine Datei</source>
        <translation>set --file expects exactly one file</translation>
    </message>
    <message>
        <source>info erwartet keine Argumente</source>
        <translation>info expects no arguments</translation>
    </message>
    <message>
        <source>set braucht mindestens eine Zuweisung NAME=WERT</source>
        <translation>set needs at least one assignment NAME=WERT</translation>
    </message>
    <message>
        <source>Zuweisung &quot;%1&quot; hat nicht die Form NAME=WERT</source>
        <translation>Assignment &quot;%1&quot; is not of the form NAME=WERT</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; ist zu groß für eine Liste von Zuweisungen (höchstens 64 KiB)</source>
        <translation>The file &quot;%1&quot; is too large for a list of assignments (at most 64 KiB)</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht gelesen werden</source>
        <translation>The file &quot;%1&quot; cannot be read</translation>
    </message>
    <message>
        <source>Die neue Seriennummer &quot;%1&quot; wurde erfolgreich übertragen !
</source>
        <translation>The new serial number &quot;%1&quot; was transferred successfully!
</translation>
    </message>
    <message>
        <source>Unbekannter Parameter &quot;%1&quot;</source>
        <translation>Unknown parameter &quot;%1&quot;</translation>
    </message>
    <message>
        <source>live erwartet höchstens --count N mit N &gt; 0</source>
        <translation>live expects at most --count N with N &gt; 0</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist kein gültiger ganzzahliger Wert</source>
        <translation>&apos;%1&apos; is not a valid integer</translation>
    </message>
    <message>
        <source>Quietrix:        angeschlossen</source>
        <translation>Quietrix:        connected</translation>
    </message>
    <message>
        <source>Programmversion: %1</source>
        <translation>Program version: %1</translation>
    </message>
    <message>
        <source>Modulversion:    %1</source>
        <translation>Module version:  %1</translation>
    </message>
    <message>
        <source>Seriennummer:    %1</source>
        <translation>Serial number:   %1</translation>
    </message>
    <message>
        <source>Pegel %1 mV  GALA %2 %  VOX %3  %4</source>
        <translation>Level %1 mV  GALA %2 %  VOX %3  %4</translation>
    </message>
    <message>
        <source>Ein</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Aus</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Vokal Ein</source>
        <translation>Voice on</translation>
    </message>
    <message>
        <source>Vokal Aus</source>
        <translation>Voice off</translation>
    </message>
</context>
<context>
    <name>CtlOutput</name>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht geschrieben werden</source>
        <translation>The file &quot;%1&quot; cannot be written</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht geschrieben werden: an ihrer Stelle steht ein Gerät, eine FIFO oder ein Ordner, und das bleibt unberührt</source>
        <translation>The file &quot;%1&quot; cannot be written: a device, a FIFO or a folder stands in its place and is left untouched</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht gelesen werden: sie ist keine gewöhnliche Datei, sondern ein Gerät, eine FIFO oder ein Ordner</source>
        <translation>The file &quot;%1&quot; cannot be read: it is not a regular file but a device, a FIFO or a folder</translation>
    </message>
    <message>
        <source>Die Ausgabe kann nicht geschrieben werden (Datenträger voll, Ausgabe geschlossen oder Empfänger beendet): das Ergebnis ist unvollständig</source>
        <translation>The output cannot be written (disk full, output closed or reader gone): the result is incomplete</translation>
    </message>
</context>
<context>
    <name>CtlService</name>
    <message>
        <source>test erwartet genau einen Test: memory, checksum, length, tmp-compare oder prg-compare</source>
        <translation>test expects exactly one test: memory, checksum, length, tmp-compare or prg-compare</translation>
    </message>
    <message>
        <source>dump: -o braucht genau eine Datei</source>
        <translation>dump: -o needs exactly one file</translation>
    </message>
    <message>
        <source>dump erwartet flash oder memory, dazu höchstens -o DATEI</source>
        <translation>dump expects flash or memory, and at most -o FILE</translation>
    </message>
    <message>
        <source>Abgebrochen</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>Vergleich</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>Dump</source>
        <translation>Dump</translation>
    </message>
</context>
<context>
    <name>CtlSets</name>
    <message>
        <source> konnte nicht gelesen werden!</source>
        <translation> could not be read!</translation>
    </message>
    <message>
        <source>%1 ist keine Parameterdatei: sie hat %2 statt 44 Bytes</source>
        <translation>%1 is no parameter file: it has %2 bytes instead of 44</translation>
    </message>
    <message>
        <source>%1 ist keine gültige Parameterdatei (die Endmarke AA AA 55 55 fehlt)</source>
        <translation>%1 is no valid parameter file (the end mark AA AA 55 55 is missing)</translation>
    </message>
    <message>
        <source>%1 erwartet genau einen Parametersatz: NAME oder DATEI.par</source>
        <translation>%1 expects exactly one parameter set: NAME or FILE.par</translation>
    </message>
    <message>
        <source>Parametersatz %1 zum Quietrix übertragen, Pegel permanent gespeichert.</source>
        <translation>Parameter set %1 sent to the Quietrix, levels stored permanently.</translation>
    </message>
    <message>
        <source>Einstellungen vom Quietrix in Parametersatz %1 gespeichert.</source>
        <translation>Settings of the Quietrix saved in parameter set %1.</translation>
    </message>
    <message>
        <source>Der Parametersatz &quot;%1&quot; steht nicht in der Liste %2</source>
        <translation>The parameter set &quot;%1&quot; is not in the list %2</translation>
    </message>
    <message>
        <source>
Fehler beim Schreiben der Knotendatei
</source>
        <translation>
Error writing the tree file
</translation>
    </message>
    <message>
        <source>Es gibt keinen Datenordner: weder APPDATA noch XDG_DATA_HOME noch ein nutzbares HOME ist gesetzt</source>
        <translation>There is no data folder: neither APPDATA nor XDG_DATA_HOME nor a usable HOME is set</translation>
    </message>
    <message>
        <source>Die Liste %1 ist größer als 1 MiB und wird nicht gelesen</source>
        <translation>The list %1 is larger than 1 MiB and is not read</translation>
    </message>
    <message>
        <source>Die Liste %1 kann nicht gelesen werden</source>
        <translation>The list %1 cannot be read</translation>
    </message>
</context>
<context>
    <name>CtlTransfer</name>
    <message>
        <source>Fehler: </source>
        <translation>Error: </translation>
    </message>
    <message>
        <source>Flashprogrammierung abgebrochen</source>
        <translation>Flash programming cancelled</translation>
    </message>
    <message>
        <source>%1/%2 Wörter %3 % &lt;%4&gt;</source>
        <translation>%1/%2 words %3 % &lt;%4&gt;</translation>
    </message>
    <message>
        <source>%1 erwartet genau eine Programmdatei (*.dsp)</source>
        <translation>%1 expects exactly one program file (*.dsp)</translation>
    </message>
    <message>
        <source>Der Programmname &quot;%1&quot; ist ungültig</source>
        <translation>The program name &quot;%1&quot; is invalid</translation>
    </message>
    <message>
        <source>Das Programm &quot;%1&quot; hat ein falsches Datenformat (%2)</source>
        <translation>The program &quot;%1&quot; has a wrong data format (%2)</translation>
    </message>
    <message>
        <source>(J/N)</source>
        <translation>(Y/N)</translation>
    </message>
    <message>
        <source>J (--yes)</source>
        <translation>Y (--yes)</translation>
    </message>
    <message>
        <source>N (--yes: genug Wiederholungen)</source>
        <translation>N (--yes: enough repeats)</translation>
    </message>
    <message>
        <source>%1 stellt Fragen (J/N), doch die Eingabe ist kein Terminal: mit --yes werden alle Fragen mit Ja beantwortet</source>
        <translation>%1 asks questions (Y/N), but the input is not a terminal: with --yes every question is answered with yes</translation>
    </message>
</context>
<context>
    <name>DeviceAccess</name>
    <message>
        <source>Fehler Im Quietrix: Statuswort %1 entspricht nicht dem Vorgabewert (gesendet %2, gelesen %3)</source>
        <translation>Error in the Quietrix: status word %1 does not match the set value (sent %2, read %3)</translation>
    </message>
    <message>
        <source>Die Seriennummer wurde fehlerhaft übertragen !</source>
        <translation>The serial number was not transferred correctly!</translation>
    </message>
</context>
<context>
    <name>DumpUnit</name>
    <message>
        <source>Dump</source>
        <translation>Dump</translation>
    </message>
    <message>
        <source>Kopieren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Speichern unter…</source>
        <translation>Save as…</translation>
    </message>
    <message>
        <source>Verbindungsfehler zum Quietrix bei Adresse </source>
        <translation>Connection error to the Quietrix at address </translation>
    </message>
    <message>
        <source>*** Dump unvollständig: </source>
        <translation>*** Dump incomplete: </translation>
    </message>
    <message>
        <source>Dump (unvollständig)</source>
        <translation>Dump (incomplete)</translation>
    </message>
    <message>
        <source> - der Dump ist unvollständig.</source>
        <translation> - the dump is incomplete.</translation>
    </message>
    <message>
        <source>Der Dump ist noch nicht fertig</source>
        <translation>The dump is not finished yet</translation>
    </message>
    <message>
        <source>Der Dump ist unvollständig (</source>
        <translation>The dump is incomplete (</translation>
    </message>
    <message>
        <source> und wird nicht gespeichert.</source>
        <translation> and is not saved.</translation>
    </message>
    <message>
        <source>Speichern unter</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Alle Dateien (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Textdateien (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; ist keine gewöhnliche Datei und bleibt unberührt.</source>
        <translation>The file &quot;%1&quot; is not a regular file and is left untouched.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; konnte nicht geschrieben werden.</source>
        <translation>The file &quot;%1&quot; could not be written.</translation>
    </message>
    <message>
        <source>Dump (fertig)</source>
        <translation>Dump (complete)</translation>
    </message>
    <message>
        <source>Dump (abgebrochen)</source>
        <translation>Dump (cancelled)</translation>
    </message>
</context>
<context>
    <name>EingabeUnit</name>
    <message>
        <source>Eingabe</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
</context>
<context>
    <name>EingangsbereichUnit</name>
    <message>
        <source>Eingang</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Mikro1</source>
        <translation>Mic1</translation>
    </message>
    <message>
        <source>Pegelsteller Mikrofon 1</source>
        <translation>Level control microphone 1</translation>
    </message>
    <message>
        <source>Pegeleinstellung numerisch Mikrofon 1</source>
        <translation>Numeric level microphone 1</translation>
    </message>
    <message>
        <source>Electretmikrofonbeschaltung Mikrofon 1</source>
        <translation>Electret feed microphone 1</translation>
    </message>
    <message>
        <source>Mikro2</source>
        <translation>Mic2</translation>
    </message>
    <message>
        <source>Pegelsteller Mikrofon 2</source>
        <translation>Level control microphone 2</translation>
    </message>
    <message>
        <source>Pegeleinstellung numerisch Mikrofon 2</source>
        <translation>Numeric level microphone 2</translation>
    </message>
    <message>
        <source>Electretmikrofonbeschaltung Mikrofon 2</source>
        <translation>Electret feed microphone 2</translation>
    </message>
</context>
<context>
    <name>EingangspegelUnit</name>
    <message>
        <source>Pegel(mV):</source>
        <translation>Level(mV):</translation>
    </message>
    <message>
        <source>Pegelaussteuerungsanzeige numerisch (Hilfe: Selektieren/F1)</source>
        <translation>Numeric level display (help: Select/F1)</translation>
    </message>
    <message>
        <source>Pegelaussteuerunganzeige numerisch (Hilfe: Selektieren/F1)</source>
        <translation>Numeric level display (help: Select/F1)</translation>
    </message>
    <message>
        <source>Pegelaussteuerungsbalken (Hilfe: Selektieren/F1)</source>
        <translation>Level bar (help: Select/F1)</translation>
    </message>
</context>
<context>
    <name>GalaBereichUnit</name>
    <message>
        <source>Einstellung der geräuschabhängigen Lautstärkeanpassung (GALA) (Hilfe: Selektieren/F1)</source>
        <translation>Setting of the noise-dependent volume adjustment (GALA) (help: Select/F1)</translation>
    </message>
</context>
<context>
    <name>GalaProzentUnit</name>
    <message>
        <source>Anhebung(%):</source>
        <translation>Boost(%):</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Quietrix Setup 2010 – Hilfe</source>
        <translation>Quietrix Setup 2010 – Help</translation>
    </message>
    <message>
        <source>Inhalt</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Die Hilfe wurde nicht gefunden: </source>
        <translation>The help was not found: </translation>
    </message>
</context>
<context>
    <name>LiveValueDisplay</name>
    <message>
        <source>Ein</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Aus</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Vokal Ein</source>
        <translation>Voice on</translation>
    </message>
    <message>
        <source>Vokal Aus</source>
        <translation>Voice off</translation>
    </message>
</context>
<context>
    <name>MainServiceHost</name>
    <message>
        <source>Ein Servicebefehl läuft noch; das Programm kann erst nach seinem Ende beendet werden.<byte value="xd"/>Tests, Vergleiche, Seriennummer, Programmübertragung und Dump brechen Sie mit der Escape-Taste ab.</source>
        <translation>A service command is still running; the program can quit only after it ends.<byte value="xd"/>Cancel a test, comparison, serial number, program transfer or dump with the Escape key.</translation>
    </message>
</context>
<context>
    <name>MainStatusUnit</name>
    <message>
        <source>VERBINDUNG HERGESTELLT</source>
        <translation>CONNECTED</translation>
    </message>
    <message>
        <source>Klicken: Verbindung prüfen</source>
        <translation>Click: check connection</translation>
    </message>
    <message>
        <source>Meldung</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Verbindung</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>Schnittstelle</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Fortschritt</source>
        <translation>Progress</translation>
    </message>
</context>
<context>
    <name>MainUnit</name>
    <message>
        <source>Dateimodus</source>
        <translation>File mode</translation>
    </message>
    <message>
        <source>KEINE VERBINDUNG</source>
        <translation>NOT CONNECTED</translation>
    </message>
    <message>
        <source>VERBINDUNG HERGESTELLT</source>
        <translation>CONNECTED</translation>
    </message>
    <message>
        <source>Wollen Sie das Programm wiklich verlassen?</source>
        <translation>Do you really want to quit the program?</translation>
    </message>
    <message>
        <source>Parallelschnittstelle einstellen</source>
        <translation>Set up the parallel port</translation>
    </message>
    <message>
        <source>Vorhandene Schnittstellen: </source>
        <translation>Available ports: </translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Parallelschnittstelle LPTx</source>
        <translation>Parallel port LPTx</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>Internet</translation>
    </message>
    <message>
        <source>Programm beenden</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>&amp;Selektieren</source>
        <translation>&amp;Select</translation>
    </message>
    <message>
        <source>Mikro1 Schieberegler</source>
        <translation>Mic1 slider</translation>
    </message>
    <message>
        <source>Mikro1 Pegeleingabe</source>
        <translation>Mic1 level input</translation>
    </message>
    <message>
        <source>Mikro1 Elektret</source>
        <translation>Mic1 electret</translation>
    </message>
    <message>
        <source>Mikro2 Schieberegler </source>
        <translation>Mic2 slider </translation>
    </message>
    <message>
        <source>Mikro2 Pegeleingabe</source>
        <translation>Mic2 level input</translation>
    </message>
    <message>
        <source>Mikro2 Elektret </source>
        <translation>Mic2 electret </translation>
    </message>
    <message>
        <source>Mikrofonauswahl</source>
        <translation>Microphone choice</translation>
    </message>
    <message>
        <source>Tiefpass</source>
        <translation>Low-pass</translation>
    </message>
    <message>
        <source>Hochpass</source>
        <translation>High-pass</translation>
    </message>
    <message>
        <source>Absorberwirkung</source>
        <translation>Absorber effect</translation>
    </message>
    <message>
        <source>VOX-Schwelle</source>
        <translation>VOX threshold</translation>
    </message>
    <message>
        <source>VOX-Haltezeit</source>
        <translation>VOX hold time</translation>
    </message>
    <message>
        <source>Zusatzfunktion</source>
        <translation>Extra function</translation>
    </message>
    <message>
        <source>Multifunktionseingang</source>
        <translation>Multi-function input</translation>
    </message>
    <message>
        <source>Multifunktionseingang Toggle</source>
        <translation>Multi-function input toggle</translation>
    </message>
    <message>
        <source>Ausgang Schieberegler </source>
        <translation>Output slider </translation>
    </message>
    <message>
        <source>Ausgang Pegeleingabe </source>
        <translation>Output level input </translation>
    </message>
    <message>
        <source>Ausgang Pegelbereich </source>
        <translation>Output level range </translation>
    </message>
    <message>
        <source>AGC</source>
        <translation>AGC</translation>
    </message>
    <message>
        <source>Messtonpegel</source>
        <translation>Test tone level</translation>
    </message>
    <message>
        <source>GALA-Anhebung</source>
        <translation>GALA boost</translation>
    </message>
    <message>
        <source>GALA-Kopplung</source>
        <translation>GALA coupling</translation>
    </message>
    <message>
        <source>GALA-Steuergeschwindigkeit</source>
        <translation>GALA control speed</translation>
    </message>
    <message>
        <source>Se&amp;rvice</source>
        <translation>Se&amp;rvice</translation>
    </message>
    <message>
        <source>Programmübertragung</source>
        <translation>Program transfer</translation>
    </message>
    <message>
        <source>Primärinitialisierung</source>
        <translation>Primary initialisation</translation>
    </message>
    <message>
        <source>Seriennummer einstellen</source>
        <translation>Set serial number</translation>
    </message>
    <message>
        <source>Testen</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Speichertest           (1..32768)</source>
        <translation>Memory test            (1..32768)</translation>
    </message>
    <message>
        <source>Checksumme Flash      (0=OK)</source>
        <translation>Flash checksum        (0=OK)</translation>
    </message>
    <message>
        <source>Programmlänge        (0..4095)</source>
        <translation>Program length        (0..4095)</translation>
    </message>
    <message>
        <source>Flash-Tmp  Vergleich</source>
        <translation>Flash tmp  comparison</translation>
    </message>
    <message>
        <source>Flash-Programm Vergleich</source>
        <translation>Flash program comparison</translation>
    </message>
    <message>
        <source>Flash Dump:     Byteseriell</source>
        <translation>Flash dump:     byte-serial</translation>
    </message>
    <message>
        <source>Memory Dump: Wortseriell</source>
        <translation>Memory dump: word-serial</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Hilfethemen</source>
        <translation>Help topics</translation>
    </message>
    <message>
        <source>Programminfo</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>SCHNITTSTELLE BELEGT</source>
        <translation>PORT IN USE</translation>
    </message>
    <message>
        <source>Verbindung prüfen</source>
        <translation>Check connection</translation>
    </message>
</context>
<context>
    <name>MessageBoxWidgets</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Ja</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Nein</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>MultiFuncUnit</name>
    <message>
        <source>MF-Eing. Geschlossen(F5)</source>
        <translation>MF input closed (F5)</translation>
    </message>
    <message>
        <source>MF-Eing. Offen (F5)</source>
        <translation>MF input open (F5)</translation>
    </message>
    <message>
        <source>Simulation des Multifunktionseingangs (Hilfe: Selektieren/F1)</source>
        <translation>Simulation of the multi-function input (help: Select/F1)</translation>
    </message>
</context>
<context>
    <name>NodeFilesUnit</name>
    <message>
        <source>Fehler beim Lesen vom Datenträger</source>
        <translation>Error reading from the disk</translation>
    </message>
    <message>
        <source>Fehler beim Schreiben auf Datenträger</source>
        <translation>Error writing to the disk</translation>
    </message>
    <message>
        <source>Dateivariable ist keiner Datei zugewiesen</source>
        <translation>File variable not assigned to a file</translation>
    </message>
    <message>
        <source>Datei nicht geöffnet</source>
        <translation>File not open</translation>
    </message>
    <message>
        <source>Datei wurde nicht für Eingabe geöffnet</source>
        <translation>File not open for input</translation>
    </message>
    <message>
        <source>Datei wurde nicht für Ausgabe geöffnet</source>
        <translation>File not open for output</translation>
    </message>
    <message>
        <source>Ungültiges numerisches Format</source>
        <translation>Invalid numeric format</translation>
    </message>
    <message>
        <source>unbekannter Fehler</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>Datei nicht gefunden</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Ungültiger Dateiname</source>
        <translation>Invalid file name</translation>
    </message>
    <message>
        <source>Zu viele geöffnete Dateien</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>Dateizugriff verweigert</source>
        <translation>File access denied</translation>
    </message>
    <message>
        <source>Versuch hinter dem Dateiende zu lesen</source>
        <translation>Read beyond the end of the file</translation>
    </message>
    <message>
        <source>Festplatte voll</source>
        <translation>Disk full</translation>
    </message>
    <message>
        <source>Ungültige numerische Eingabe</source>
        <translation>Invalid numeric input</translation>
    </message>
    <message>
        <source>E/A-Fehler %1</source>
        <translation>I/O error %1</translation>
    </message>
</context>
<context>
    <name>Parameter</name>
    <message>
        <source>Mikro1 oder Mikro2</source>
        <translation>Mic1 or Mic2</translation>
    </message>
    <message>
        <source>Mikro1</source>
        <translation>Mic1</translation>
    </message>
    <message>
        <source>Mikro2</source>
        <translation>Mic2</translation>
    </message>
    <message>
        <source>Mikro1 und Mikro2</source>
        <translation>Mic1 and Mic2</translation>
    </message>
    <message>
        <source>Aus</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Niedrig</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>Mittel</source>
        <translation>Mid</translation>
    </message>
    <message>
        <source>Hoch</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Hoch+</source>
        <translation>High+</translation>
    </message>
    <message>
        <source>Mikrofonauswahl</source>
        <translation>Microphone choice</translation>
    </message>
    <message>
        <source>Absorber Aus</source>
        <translation>Absorber off</translation>
    </message>
    <message>
        <source>Messton Chirp</source>
        <translation>Test tone chirp</translation>
    </message>
    <message>
        <source>Messton alternierend</source>
        <translation>Test tone alternating</translation>
    </message>
    <message>
        <source>Messton 1000Hz</source>
        <translation>Test tone 1000Hz</translation>
    </message>
    <message>
        <source>Messton 3180/2500Hz</source>
        <translation>Test tone 3180/2500Hz</translation>
    </message>
    <message>
        <source>Signalton</source>
        <translation>Signal tone</translation>
    </message>
    <message>
        <source>Pilotton 3180Hz</source>
        <translation>Pilot tone 3180Hz</translation>
    </message>
    <message>
        <source>Langsam</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>Schnell</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>Schnell+</source>
        <translation>Fast+</translation>
    </message>
    <message>
        <source>Klein</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>Groß</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>Groß+</source>
        <translation>Large+</translation>
    </message>
    <message>
        <source>Ein</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Absorberwirkung</source>
        <translation>Absorber effect</translation>
    </message>
    <message>
        <source>Effektivität der Geräuschunterdrückung (Hilfe: Selektieren/F1)</source>
        <translation>Strength of the noise suppression (help: Select/F1)</translation>
    </message>
    <message>
        <source>AGC</source>
        <translation>AGC</translation>
    </message>
    <message>
        <source>AGC Ausgangspegel (Hilfe: Selektieren/F1)</source>
        <translation>AGC output level (help: Select/F1)</translation>
    </message>
    <message>
        <source>Anhebung (max.)</source>
        <translation>Boost (max.)</translation>
    </message>
    <message>
        <source>Einstellung der max. Lautstärkeanhebung (Hilfe: Selektieren/F1)</source>
        <translation>Maximum volume boost (help: Select/F1)</translation>
    </message>
    <message>
        <source>Steuergeschw.</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Einstellung der GALA-Reaktionsgeschwindigkeit (Hilfe: Selektieren/F1)</source>
        <translation>GALA reaction speed (help: Select/F1)</translation>
    </message>
    <message>
        <source>Kopplung</source>
        <translation>Coupling</translation>
    </message>
    <message>
        <source>Einstellung der GALA-Abhängigkeit vom Eingangspegel (Hilfe: Selektieren/F1)</source>
        <translation>GALA dependence on the input level (help: Select/F1)</translation>
    </message>
    <message>
        <source>Hochpass</source>
        <translation>High-pass</translation>
    </message>
    <message>
        <source>Hochpassfilter für beide Mikrofoneingänge (Hilfe: Selektieren/F1)</source>
        <translation>High-pass filter for both microphone inputs (help: Select/F1)</translation>
    </message>
    <message>
        <source>Verschaltungseigenschaften der Mikrofoneingänge (Hilfe: Selektieren/F1)</source>
        <translation>Wiring of the microphone inputs (help: Select/F1)</translation>
    </message>
    <message>
        <source>Multifunktionseingang</source>
        <translation>Multi-function input</translation>
    </message>
    <message>
        <source>Funktionszuordnung des Multifunktionseingangs (Hilfe: Selektieren/F1)</source>
        <translation>Function of the multi-function input (help: Select/F1)</translation>
    </message>
    <message>
        <source>Messtonpegel</source>
        <translation>Test tone level</translation>
    </message>
    <message>
        <source>Testsignal Normpegel (Hilfe: Selektieren/F1)</source>
        <translation>Test signal at nominal level (help: Select/F1)</translation>
    </message>
    <message>
        <source>Ausgangspegelbereich (Hilfe: Selektieren/F1)</source>
        <translation>Output level range (help: Select/F1)</translation>
    </message>
    <message>
        <source>Tiefpass</source>
        <translation>Low-pass</translation>
    </message>
    <message>
        <source>Tiefpassfilter für beide Mikrofoneingänge (Hilfe: Selektieren/F1)</source>
        <translation>Low-pass filter for both microphone inputs (help: Select/F1)</translation>
    </message>
    <message>
        <source>Haltezeit</source>
        <translation>Hold time</translation>
    </message>
    <message>
        <source>Einstellung der Vox-Haltezeit (Hilfe: Selektieren/F1)</source>
        <translation>VOX hold time (help: Select/F1)</translation>
    </message>
    <message>
        <source>Schwelle</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>Einstellung der Vox-Schaltschwelle (Hilfe: Selektieren/F1)</source>
        <translation>VOX switching threshold (help: Select/F1)</translation>
    </message>
    <message>
        <source>Zusatzfunktion</source>
        <translation>Extra function</translation>
    </message>
    <message>
        <source>Aktivierung der Sonderfunktion (Hilfe: Selektieren/F1)</source>
        <translation>Activation of the special function (help: Select/F1)</translation>
    </message>
</context>
<context>
    <name>ParameterMap</name>
    <message>
        <source>Ungültiger Pegel &quot;%1&quot; für %2: erlaubt sind 0 bis %3</source>
        <translation>Invalid level &quot;%1&quot; for %2: 0 to %3 are allowed</translation>
    </message>
    <message>
        <source>Pegel %1 für %2 außerhalb des Bereichs 0 bis %3</source>
        <translation>Level %1 for %2 outside the range 0 to %3</translation>
    </message>
    <message>
        <source>Unbekannter Wert &quot;%1&quot; für %2; erlaubt: %3 oder 0 bis %4</source>
        <translation>Unknown value &quot;%1&quot; for %2; allowed: %3 or 0 to %4</translation>
    </message>
</context>
<context>
    <name>PortIOLibrary</name>
    <message>
        <source>Es wurde keine Port-Bibliothek angegeben.</source>
        <translation>No port library was given.</translation>
    </message>
    <message>
        <source>Die Port-Bibliothek &quot;%1&quot; konnte nicht geladen werden</source>
        <translation>The port library &quot;%1&quot; could not be loaded</translation>
    </message>
    <message>
        <source> (gesucht: %1 neben dem Programm und in lib/qxtool)</source>
        <translation> (looked for: %1 beside the program and in lib/qxtool)</translation>
    </message>
    <message>
        <source> (Datei nicht gefunden)</source>
        <translation> (file not found)</translation>
    </message>
    <message>
        <source>Die Port-Bibliothek &quot;%1&quot; ist unbrauchbar: ihr fehlt die Funktion %2.</source>
        <translation>The port library &quot;%1&quot; is unusable: it lacks the function %2.</translation>
    </message>
    <message>
        <source>Das Programm läuft mit erhöhten Rechten: QX_PORTIO wird nicht beachtet.</source>
        <translation>The program runs with raised privileges: QX_PORTIO is ignored.</translation>
    </message>
    <message>
        <source>Das Programm läuft mit erhöhten Rechten (setuid, setgid oder Fähigkeiten wie CAP_SYS_RAWIO): es lädt nur eine installierte Port-Bibliothek über ihren Namen (parport, sim), nicht &quot;%1&quot;.</source>
        <translation>The program runs with raised privileges (setuid, setgid or capabilities such as CAP_SYS_RAWIO): it loads only an installed port library by its name (parport, sim), not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source> (gesucht nur im installierten Ordner %1, da das Programm mit erhöhten Rechten läuft)</source>
        <translation> (looked for only in the installed folder %1, as the program runs with raised privileges)</translation>
    </message>
</context>
<context>
    <name>PortWords</name>
    <message>
        <source>Port-Bibliothek {name}: {path}</source>
        <translation>Port library {name}: {path}</translation>
    </message>
    <message>
        <source>Die Port-Bibliothek gibt keine Auskunft über Kernel, Zugriff und Belegung</source>
        <translation>The port library tells nothing about kernel, access and claim</translation>
    </message>
    <message>
        <source>Kernelmodul {name} geladen</source>
        <translation>Kernel module {name} loaded</translation>
    </message>
    <message>
        <source>Kernelmodul {name} nicht geladen</source>
        <translation>Kernel module {name} not loaded</translation>
    </message>
    <message>
        <source>Das Modul laden: sudo modprobe {name}</source>
        <translation>Load the module: sudo modprobe {name}</translation>
    </message>
    <message>
        <source>Kernelmodul {name} nicht geladen (hier nicht nötig)</source>
        <translation>Kernel module {name} not loaded (not needed here)</translation>
    </message>
    <message>
        <source>Der Kernel kennt keine Parallelschnittstelle ({proc})</source>
        <translation>The kernel knows no parallel port ({proc})</translation>
    </message>
    <message>
        <source>Das Modul parport_pc laden (sudo modprobe parport_pc) und prüfen, ob die Karte erkannt ist.</source>
        <translation>Load the module parport_pc (sudo modprobe parport_pc) and check that the card is detected.</translation>
    </message>
    <message>
        <source>parport{number}: Basisadresse {base}, {node}</source>
        <translation>parport{number}: base address {base}, {node}</translation>
    </message>
    <message>
        <source>Die eingestellte Basisadresse {base} ist parport{number} ({node})</source>
        <translation>The base address set, {base}, is parport{number} ({node})</translation>
    </message>
    <message>
        <source>Keine Parallelschnittstelle mit der Basisadresse {base}: der Kernel kennt keine</source>
        <translation>No parallel port with base address {base}: the kernel knows none</translation>
    </message>
    <message>
        <source>Das Modul parport_pc laden (sudo modprobe parport_pc).</source>
        <translation>Load the module parport_pc (sudo modprobe parport_pc).</translation>
    </message>
    <message>
        <source>Keine Parallelschnittstelle mit der Basisadresse {base}; vorhanden: {ports}</source>
        <translation>No parallel port with base address {base}; present: {ports}</translation>
    </message>
    <message>
        <source>Die Basisadresse in den Einstellungen auf eine der vorhandenen setzen.</source>
        <translation>Set the base address in the settings to one of those present.</translation>
    </message>
    <message>
        <source>Keine Parallelschnittstelle mit der Registeradresse {address}: der Kernel kennt keine</source>
        <translation>No parallel port with register address {address}: the kernel knows none</translation>
    </message>
    <message>
        <source>Keine Parallelschnittstelle mit der Registeradresse {address}; vorhanden: {ports}</source>
        <translation>No parallel port with register address {address}; present: {ports}</translation>
    </message>
    <message>
        <source>Direkter Portzugriff nicht gewählt (er wäre erlaubt)</source>
        <translation>Direct port access not chosen (it would be allowed)</translation>
    </message>
    <message>
        <source>Direkter Portzugriff nicht gewählt (er wäre verweigert)</source>
        <translation>Direct port access not chosen (it would be refused)</translation>
    </message>
    <message>
        <source>Direkter Portzugriff auf {base} gewählt und erlaubt</source>
        <translation>Direct port access to {base} chosen and allowed</translation>
    </message>
    <message>
        <source>Direkter Portzugriff auf {base} verweigert</source>
        <translation>Direct port access to {base} refused</translation>
    </message>
    <message>
        <source>Das Programm als root starten (ein Programm mit Fähigkeiten wie CAP_SYS_RAWIO liest QX_PORTIO_DIRECT nicht; bei Secure Boot sperrt der Kernel den Zugriff ganz) oder ohne QX_PORTIO_DIRECT=1 /dev/parportN benutzen.</source>
        <translation>Start the program as root (a program with capabilities such as CAP_SYS_RAWIO does not read QX_PORTIO_DIRECT; with Secure Boot the kernel locks the access entirely), or use /dev/parportN without QX_PORTIO_DIRECT=1.</translation>
    </message>
    <message>
        <source>Direkter Portzugriff ist auf dieser Rechnerarchitektur nicht möglich</source>
        <translation>Direct port access is not possible on this architecture</translation>
    </message>
    <message>
        <source>Ohne QX_PORTIO_DIRECT=1 /dev/parportN benutzen.</source>
        <translation>Use /dev/parportN without QX_PORTIO_DIRECT=1.</translation>
    </message>
    <message>
        <source>Direkter Portzugriff auf {base} nicht möglich: {error}</source>
        <translation>Direct port access to {base} not possible: {error}</translation>
    </message>
    <message>
        <source>{node}: Besitzer {owner}, Gruppe {group}, Rechte {mode}</source>
        <translation>{node}: owner {owner}, group {group}, mode {mode}</translation>
    </message>
    <message>
        <source>Die Gerätedatei {node} fehlt</source>
        <translation>The device file {node} is missing</translation>
    </message>
    <message>
        <source>Das Modul ppdev laden: sudo modprobe ppdev</source>
        <translation>Load the module ppdev: sudo modprobe ppdev</translation>
    </message>
    <message>
        <source>Für {node} ist kein Treiber geladen</source>
        <translation>No driver is loaded for {node}</translation>
    </message>
    <message>
        <source>Dieses Programm darf {node} öffnen</source>
        <translation>This program may open {node}</translation>
    </message>
    <message>
        <source>Keine Berechtigung für {node}: der Benutzer ist nicht in der Gruppe {group}</source>
        <translation>No permission for {node}: the user is not in the group {group}</translation>
    </message>
    <message>
        <source>Den Benutzer in die Gruppe {group} aufnehmen (sudo usermod -aG {group} $USER) und neu anmelden.</source>
        <translation>Add the user to the group {group} (sudo usermod -aG {group} $USER) and log in again.</translation>
    </message>
    <message>
        <source>Keine Berechtigung für {node}: der Benutzer ist in der Gruppe {group}, diese Anmeldung aber noch nicht</source>
        <translation>No permission for {node}: the user is in the group {group}, but this login is not yet</translation>
    </message>
    <message>
        <source>Neu anmelden (oder in diesem Terminal: newgrp {group}).</source>
        <translation>Log in again (or in this terminal: newgrp {group}).</translation>
    </message>
    <message>
        <source>Keine Berechtigung für {node}: die Gruppe {group} darf die Datei nicht lesen und schreiben (Rechte {mode})</source>
        <translation>No permission for {node}: the group {group} may not read and write the file (mode {mode})</translation>
    </message>
    <message>
        <source>Die Rechte auf 0660 setzen (sudo chmod 0660 {node}) und die udev-Regel der Gerätedatei prüfen.</source>
        <translation>Set the mode to 0660 (sudo chmod 0660 {node}) and check the udev rule of the device file.</translation>
    </message>
    <message>
        <source>{node} kann nicht geöffnet werden: {error}</source>
        <translation>{node} cannot be opened: {error}</translation>
    </message>
    <message>
        <source>Belegung nicht geprüft: die Schnittstelle ist nicht erreichbar</source>
        <translation>Claim not checked: the port cannot be reached</translation>
    </message>
    <message>
        <source>{node} ist frei und von diesem Programm belegt</source>
        <translation>{node} was free and is claimed by this program</translation>
    </message>
    <message>
        <source>Der Druckertreiber lp hält {node}</source>
        <translation>The printer driver lp holds {node}</translation>
    </message>
    <message>
        <source>Den Druckertreiber entladen (sudo rmmod lp) und seinen Eintrag in /etc/modules entfernen.</source>
        <translation>Unload the printer driver (sudo rmmod lp) and remove its entry in /etc/modules.</translation>
    </message>
    <message>
        <source>{node} wird von einem anderen Programm benutzt (welchem, zeigt das System nicht)</source>
        <translation>{node} is used by another program (the system does not tell which)</translation>
    </message>
    <message>
        <source>Das andere Programm beenden bzw. den Druckertreiber entladen (sudo rmmod lp).</source>
        <translation>End the other program or unload the printer driver (sudo rmmod lp).</translation>
    </message>
    <message>
        <source>{node} wird von {holder} benutzt</source>
        <translation>{node} is used by {holder}</translation>
    </message>
    <message>
        <source>Das andere Programm beenden.</source>
        <translation>End the other program.</translation>
    </message>
    <message>
        <source>{node} kann nicht belegt werden: {error}</source>
        <translation>{node} cannot be claimed: {error}</translation>
    </message>
    <message>
        <source>Zugriff auf {node} fehlgeschlagen: {error}</source>
        <translation>Access to {node} failed: {error}</translation>
    </message>
    <message>
        <source>Simulierter Quietrix an {base}, Zustand in {state}</source>
        <translation>Simulated Quietrix at {base}, state in {state}</translation>
    </message>
    <message>
        <source>Die eingestellte Basisadresse {base} ist die des simulierten Quietrix</source>
        <translation>The base address set, {base}, is the simulated Quietrix&apos;s</translation>
    </message>
    <message>
        <source>Der simulierte Quietrix sitzt an {sim}, eingestellt ist {base}</source>
        <translation>The simulated Quietrix sits at {sim}, the setting is {base}</translation>
    </message>
    <message>
        <source>Die Basisadresse in den Einstellungen auf {sim} setzen.</source>
        <translation>Set the base address in the settings to {sim}.</translation>
    </message>
    <message>
        <source>Der simulierte Quietrix ist von diesem Programm belegt</source>
        <translation>The simulated Quietrix is claimed by this program</translation>
    </message>
    <message>
        <source>Der simulierte Quietrix ({state}) wird von einem anderen Programm benutzt</source>
        <translation>The simulated Quietrix ({state}) is used by another program</translation>
    </message>
    <message>
        <source>Simulierter Fehler failstore: der Quietrix verweigert das permanente Speichern</source>
        <translation>Simulated fault failstore: the Quietrix refuses the permanent store</translation>
    </message>
    <message>
        <source>QX_SIM_FAULTS ohne failstore setzen.</source>
        <translation>Set QX_SIM_FAULTS without failstore.</translation>
    </message>
    <message>
        <source>Simulierter Fehler novoltage: der Quietrix hat keine Betriebsspannung</source>
        <translation>Simulated fault novoltage: the Quietrix has no operating voltage</translation>
    </message>
    <message>
        <source>QX_SIM_FAULTS ohne novoltage setzen.</source>
        <translation>Set QX_SIM_FAULTS without novoltage.</translation>
    </message>
    <message>
        <source>Simulierter Fehler damage: der Quietrix verfälscht Antworten</source>
        <translation>Simulated fault damage: the Quietrix damages answers</translation>
    </message>
    <message>
        <source>QX_SIM_FAULTS ohne damage setzen.</source>
        <translation>Set QX_SIM_FAULTS without damage.</translation>
    </message>
    <message>
        <source>Simulierter Fehler drop: der Quietrix lässt Rahmen unbeantwortet</source>
        <translation>Simulated fault drop: the Quietrix leaves frames unanswered</translation>
    </message>
    <message>
        <source>QX_SIM_FAULTS ohne drop setzen.</source>
        <translation>Set QX_SIM_FAULTS without drop.</translation>
    </message>
    <message>
        <source>Simulierter Fehler {name} eingeschaltet</source>
        <translation>Simulated fault {name} switched on</translation>
    </message>
    <message>
        <source>QX_SIM_FAULTS ohne {name} setzen.</source>
        <translation>Set QX_SIM_FAULTS without {name}.</translation>
    </message>
    <message>
        <source>QX_SIM_FAULTS: unbekannter Fehler &quot;{names}&quot;</source>
        <translation>QX_SIM_FAULTS: unknown fault &quot;{names}&quot;</translation>
    </message>
    <message>
        <source>Bekannt sind: {known}.</source>
        <translation>Known are: {known}.</translation>
    </message>
    <message>
        <source>QX_SIM_BASE=&quot;{value}&quot; ist keine hexadezimale Adresse; der simulierte Quietrix sitzt an {base}</source>
        <translation>QX_SIM_BASE=&quot;{value}&quot; is no hexadecimal address; the simulated Quietrix sits at {base}</translation>
    </message>
    <message>
        <source>QX_SIM_BASE auf eine Adresse wie 378 oder D010 setzen.</source>
        <translation>Set QX_SIM_BASE to an address such as 378 or D010.</translation>
    </message>
    <message>
        <source>Der Quietrix an {base} antwortet (Strobe/Acknowledge)</source>
        <translation>The Quietrix at {base} answers (strobe/acknowledge)</translation>
    </message>
    <message>
        <source>Kein Quietrix an {base}: die Acknowledge-Leitung folgt dem Strobe nicht</source>
        <translation>No Quietrix at {base}: the acknowledge line does not follow the strobe</translation>
    </message>
    <message>
        <source>Kabel, Stromversorgung des Quietrix und Basisadresse prüfen: steckt das Kabel in dieser Schnittstelle?</source>
        <translation>Check the cable, the Quietrix&apos;s power and the base address: is the cable in this port?</translation>
    </message>
    <message>
        <source>Der Quietrix an {base} hat keine Betriebsspannung (Busy-Leitung gesetzt)</source>
        <translation>The Quietrix at {base} has no operating voltage (busy line set)</translation>
    </message>
    <message>
        <source>Die Stromversorgung des Quietrix prüfen.</source>
        <translation>Check the Quietrix&apos;s power supply.</translation>
    </message>
    <message>
        <source>Anwesenheit nicht geprüft: die Schnittstelle ist nicht nutzbar</source>
        <translation>Presence not checked: the port cannot be used</translation>
    </message>
    <message>
        <source>Programmversion {program}, Modulversion {module}, Seriennummer {serial}</source>
        <translation>Program version {program}, module version {module}, serial number {serial}</translation>
    </message>
    <message>
        <source>Version und Seriennummer nicht lesbar</source>
        <translation>Version and serial number cannot be read</translation>
    </message>
    <message>
        <source>Kabel prüfen; qxctl --trace DATEI check zeichnet die Rahmen auf.</source>
        <translation>Check the cable; qxctl --trace FILE check records the frames.</translation>
    </message>
    <message>
        <source>Version nicht gelesen: der Quietrix antwortet nicht</source>
        <translation>Version not read: the Quietrix does not answer</translation>
    </message>
    <message>
        <source>{count} Austausche: keiner fehlgeschlagen, keine Wiederholung, keine Resynchronisation</source>
        <translation>{count} exchanges: none failed, no retry, no resynchronisation</translation>
    </message>
    <message>
        <source>{count} Austausche: {failed} fehlgeschlagen, {retries} Wiederholungen, {resyncs} Resynchronisationen</source>
        <translation>{count} exchanges: {failed} failed, {retries} retries, {resyncs} resynchronisations</translation>
    </message>
    <message>
        <source>Kabel kürzen oder abschirmen, eine andere Schnittstelle versuchen, den Rechner entlasten.</source>
        <translation>Shorten or shield the cable, try another port, relieve the computer.</translation>
    </message>
    <message>
        <source>Austausche nicht geprüft: der Quietrix antwortet nicht</source>
        <translation>Exchanges not checked: the Quietrix does not answer</translation>
    </message>
    <message>
        <source>Aufwachlatenz p50 {p50} µs, p99 {p99} µs, p99,9 {p999} µs: von der halben Taktperiode ({half} µs) bleiben {left} µs</source>
        <translation>Wake-up latency p50 {p50} µs, p99 {p99} µs, p99.9 {p999} µs: of the half clock period ({half} µs) {left} µs remain</translation>
    </message>
    <message>
        <source>Aufwachlatenz p50 {p50} µs, p99 {p99} µs, p99,9 {p999} µs: mehr als die halbe Taktperiode ({half} µs)</source>
        <translation>Wake-up latency p50 {p50} µs, p99 {p99} µs, p99.9 {p999} µs: more than the half clock period ({half} µs)</translation>
    </message>
    <message>
        <source>Den Rechner entlasten (andere Programme beenden); die Wartezeiten laufen sonst ohne Schlafen, mit mehr Prozessorlast.</source>
        <translation>Relieve the computer (end other programs); otherwise the waits run without sleeping, with more processor load.</translation>
    </message>
    <message>
        <source>Aufwachlatenz nicht gemessen: die Uhr dieses Programms schläft nicht</source>
        <translation>Wake-up latency not measured: this program&apos;s clock does not sleep</translation>
    </message>
    <message>
        <source>Port-Bibliothek</source>
        <translation>Port library</translation>
    </message>
    <message>
        <source>Kernel</source>
        <translation>Kernel</translation>
    </message>
    <message>
        <source>Zugriff</source>
        <translation>Access</translation>
    </message>
    <message>
        <source>Belegung</source>
        <translation>Claim</translation>
    </message>
    <message>
        <source>Gerät</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Rechner</source>
        <translation>Machine</translation>
    </message>
    <message>
        <source>Schnittstelle belegt: die Sperrdatei {lock} des simulierten Quietrix kann nicht angelegt oder gesperrt werden ({error}); ein anderes Programm könnte ihn zugleich benutzen</source>
        <translation>Port in use: the lock file {lock} of the simulated Quietrix cannot be created or locked ({error}); another program could use it at the same time</translation>
    </message>
    <message>
        <source>QX_SIM_STATE auf eine Datei in einem beschreibbaren Ordner setzen.</source>
        <translation>Set QX_SIM_STATE to a file in a writable folder.</translation>
    </message>
    <message>
        <source>Der simulierte Quietrix hat keinen Ort für seinen Zustand: weder QX_SIM_STATE noch XDG_STATE_HOME noch ein HOME (nicht /) ist gesetzt; er bleibt aus, denn jede Speicherung ginge verloren</source>
        <translation>The simulated Quietrix has no place for its state: neither QX_SIM_STATE nor XDG_STATE_HOME nor a HOME (other than /) is set; it stays off, since every store would be lost</translation>
    </message>
    <message>
        <source>HOME oder QX_SIM_STATE setzen.</source>
        <translation>Set HOME or QX_SIM_STATE.</translation>
    </message>
    <message>
        <source>QX_SIM_FAULTS: unlesbarer Wert in &quot;{names}&quot;</source>
        <translation>QX_SIM_FAULTS: unreadable value in &quot;{names}&quot;</translation>
    </message>
    <message>
        <source>drop, damage und shortflash nehmen eine Anzahl bis 100000, stuckwiper ein Potentiometer 0 bis 3, die anderen keinen Wert.</source>
        <translation>drop, damage and shortflash take a count up to 100000, stuckwiper a potentiometer 0 to 3, the others no value.</translation>
    </message>
    <message>
        <source>Schnittstelle belegt</source>
        <translation>Port in use</translation>
    </message>
</context>
<context>
    <name>PotiName</name>
    <message>
        <source>Ausgangspegel</source>
        <translation>Output level</translation>
    </message>
    <message>
        <source>Mikrofon1</source>
        <translation>Microphone1</translation>
    </message>
    <message>
        <source>Mikrofon2</source>
        <translation>Microphone2</translation>
    </message>
</context>
<context>
    <name>PrgFile</name>
    <message>
        <source>gültig</source>
        <translation>valid</translation>
    </message>
    <message>
        <source>Datei nicht lesbar</source>
        <translation>file not readable</translation>
    </message>
    <message>
        <source>keine gewöhnliche Datei</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>mehr als 128 Blöcke zu 128 Bytes</source>
        <translation>more than 128 blocks of 128 bytes</translation>
    </message>
    <message>
        <source>zu kurz für den Kopf</source>
        <translation>too short for the header</translation>
    </message>
    <message>
        <source>Code und Endewort reichen über den Programmpuffer hinaus</source>
        <translation>code and end word reach beyond the program buffer</translation>
    </message>
    <message>
        <source>Code und Endewort reichen über das Dateiende hinaus</source>
        <translation>code and end word reach beyond the end of the file</translation>
    </message>
    <message>
        <source>das Längenwort des Codes liegt hinter dem Dateiende</source>
        <translation>the length word of the code lies beyond the end of the file</translation>
    </message>
    <message>
        <source>Gesamtlänge 0</source>
        <translation>total length 0</translation>
    </message>
    <message>
        <source>Prüfsumme stimmt nicht</source>
        <translation>checksum does not match</translation>
    </message>
    <message>
        <source>Programmbeschreibung: </source>
        <translation>Program description: </translation>
    </message>
    <message>
        <source>Gesamtlänge     : </source>
        <translation>Total length    : </translation>
    </message>
    <message>
        <source>Code+Endemarker : </source>
        <translation>Code+end marker : </translation>
    </message>
    <message>
        <source>Prüfsumme       : </source>
        <translation>Checksum        : </translation>
    </message>
    <message>
        <source>GerätIdentnummer: </source>
        <translation>Device ID       : </translation>
    </message>
    <message>
        <source>ProgrammOffset  : </source>
        <translation>Program offset  : </translation>
    </message>
    <message>
        <source>Programmversion : </source>
        <translation>Program version : </translation>
    </message>
    <message>
        <source>Erstellungsdatum: </source>
        <translation>Creation date   : </translation>
    </message>
    <message>
        <source>Firma           : </source>
        <translation>Company         : </translation>
    </message>
    <message>
        <source>Kurzbemerkung   : </source>
        <translation>Remark          : </translation>
    </message>
</context>
<context>
    <name>PrgTransfer</name>
    <message>
        <source>Flashprogrammierung abgebrochen</source>
        <translation>Flash programming cancelled</translation>
    </message>
    <message>
        <source>Übertragungsfehler - wiederholen ? </source>
        <translation>Transfer error - retry? </translation>
    </message>
    <message>
        <source>Verify-fehlerhaft, soll dieser Vorgang wiederholt werden?</source>
        <translation>Verify failed, retry this step?</translation>
    </message>
    <message>
        <source>Flash beschreiben..</source>
        <translation>Writing flash..</translation>
    </message>
    <message>
        <source>Flashprogrammierung mit %1 Bytes erfolgreich durchgeführt</source>
        <translation>Flash programmed successfully with %1 bytes</translation>
    </message>
    <message>
        <source>Neustart..</source>
        <translation>Restart..</translation>
    </message>
    <message>
        <source>Warten! ..</source>
        <translation>Wait! ..</translation>
    </message>
    <message>
        <source>Fertig</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Neue Software Version </source>
        <translation>New software version </translation>
    </message>
    <message>
        <source> aktiv</source>
        <translation> active</translation>
    </message>
    <message>
        <source>Warten!...</source>
        <translation>Wait!...</translation>
    </message>
    <message>
        <source>Programmversion einlesen...</source>
        <translation>Reading program version...</translation>
    </message>
    <message>
        <source>Flash beschreiben...</source>
        <translation>Writing flash...</translation>
    </message>
    <message>
        <source>Betriebsspannung fehlt!</source>
        <translation>No operating voltage!</translation>
    </message>
    <message>
        <source>Keine Reaktion - Timeout</source>
        <translation>No response - timeout</translation>
    </message>
    <message>
        <source>unbekannter Fehler: </source>
        <translation>unknown error: </translation>
    </message>
    <message>
        <source>Das Gerät meldet sich nach dem Neustart nicht mehr -&gt; Gerät Aus- Einschalten; bleibt es stumm, Primärinitialisierung durchführen</source>
        <translation>The device no longer answers after the restart -&gt; switch the device off and on; if it stays silent, run the primary initialisation</translation>
    </message>
    <message>
        <source>Datenübertragung fehlerhaft -&gt; eventuell nochmals versuchen</source>
        <translation>Data transfer faulty -&gt; try again if need be</translation>
    </message>
    <message>
        <source>Prüfsummenvergleich: OK -&gt; Datenübertragung erfolgreich.<byte value="xd"/>Soll das neue Programm in den Flash-Speicher übertragen werden? (J/N)</source>
        <translation>Checksum comparison: OK -&gt; data transfer successful.<byte value="xd"/>Write the new program into the flash memory? (Y/N)</translation>
    </message>
    <message>
        <source>Flashprogrammierung fehlgeschlagen -&gt; nochmals versuchen</source>
        <translation>Flash programming failed -&gt; try again</translation>
    </message>
    <message>
        <source>Nur %1 von %2 Bytes übertragen -&gt; Primärinitialisierung erforderlich</source>
        <translation>Only %1 of %2 bytes transferred -&gt; primary initialisation needed</translation>
    </message>
    <message>
        <source>Neustart fehlgeschlagen-&gt; Gerät Aus- Einschalten -&gt; ev. Reparatur nötig</source>
        <translation>Restart failed -&gt; switch the device off and on -&gt; repair may be needed</translation>
    </message>
    <message>
        <source>Flashprogrammierung fehlgeschlagen-&gt; Reparatur </source>
        <translation>Flash programming failed -&gt; repair </translation>
    </message>
    <message>
        <source>Nur %1 von %2 Bytes Übertragen-&gt; wiederholen-&gt; ev. Reparatur nötig</source>
        <translation>Only %1 of %2 bytes transferred -&gt; retry -&gt; repair may be needed</translation>
    </message>
    <message>
        <source>Abbruch-&gt; keine Flashprogrammierung</source>
        <translation>Aborted -&gt; no flash programming</translation>
    </message>
    <message>
        <source>Der Quietrix meldet dieselbe Version wie vor der Übertragung.</source>
        <translation>The Quietrix reports the same version as before the transfer.</translation>
    </message>
</context>
<context>
    <name>PrgTransferUnit</name>
    <message>
        <source>Programmtransfer zum Quietrix</source>
        <translation>Program transfer to the Quietrix</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Primärinitialisierung: &quot;Start&quot; lädt das Programm über den Boot-Lader in ein Gerät ohne lauffähiges Programm und schreibt es in den Flash.</source>
        <translation>Primary initialisation: &quot;Start&quot; loads the program through the boot loader into a device without a working program and writes it to flash.</translation>
    </message>
    <message>
        <source>Programmübertragung: &quot;Start&quot; sendet das Programm an das laufende Gerät und schreibt es nach dem Prüfsummenvergleich in den Flash.</source>
        <translation>Program transfer: &quot;Start&quot; sends the program to the running device and, after the checksum comparison, writes it to flash.</translation>
    </message>
    <message>
        <source>Der Programmname &quot;%1&quot; ist ungültig</source>
        <translation>The program name &quot;%1&quot; is invalid</translation>
    </message>
    <message>
        <source>Das Programm &quot;%1&quot; hat ein falsches Datenformat</source>
        <translation>The program &quot;%1&quot; has a wrong data format</translation>
    </message>
    <message>
        <source>Grund: %1</source>
        <translation>Reason: %1</translation>
    </message>
    <message>
        <source>Programmdateien</source>
        <translation>Program files</translation>
    </message>
    <message>
        <source>Dateikopf</source>
        <translation>File header</translation>
    </message>
</context>
<context>
    <name>ProgramStart</name>
    <message>
        <source>Diese Hilfe zeigen und beenden.</source>
        <translation>Show this help and quit.</translation>
    </message>
    <message>
        <source>Die Programmversion zeigen und beenden.</source>
        <translation>Show the program version and quit.</translation>
    </message>
    <message>
        <source>Port-Bibliothek: Name (parport, sim) oder Pfad.</source>
        <translation>Port library: name (parport, sim) or path.</translation>
    </message>
    <message>
        <source>NAME|PFAD</source>
        <translation>NAME|PATH</translation>
    </message>
    <message>
        <source>Nach MS Millisekunden beenden.</source>
        <translation>Quit after MS milliseconds.</translation>
    </message>
    <message>
        <source>Vor dem Beenden das Fenster als Bild speichern.</source>
        <translation>Save the window as an image before quitting.</translation>
    </message>
    <message>
        <source>Anwendung läuft bereits!!!!!</source>
        <translation>The program is already running!</translation>
    </message>
    <message>
        <source>Jeden Rahmen mit Zeit, Antwort, Prüfergebnis, Versuchen und Resynchronisationstakten in DATEI protokollieren.</source>
        <translation>Log every frame with time, answer, check result, attempts and resynchronisation pulses to FILE.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht geschrieben werden</source>
        <translation>The file &quot;%1&quot; cannot be written</translation>
    </message>
    <message>
        <source>Mit dem simulierten Quietrix arbeiten (= --portio sim).</source>
        <translation>Work with the simulated Quietrix (= --portio sim).</translation>
    </message>
    <message>
        <source>Unerwartetes Argument: %1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <source>--simulate und --portio schließen einander aus.</source>
        <translation>--simulate and --portio exclude each other.</translation>
    </message>
    <message>
        <source>--portio braucht den Namen oder Pfad einer Port-Bibliothek.</source>
        <translation>--portio needs the name or path of a port library.</translation>
    </message>
    <message>
        <source>--quit-after erwartet eine Zahl von Millisekunden.</source>
        <translation>--quit-after expects a number of milliseconds.</translation>
    </message>
    <message>
        <source>Konfigurations- und Serviceprogramm für den Quietrix am Parallelport.

Umgebung:
  QX_PORTIO           Port-Bibliothek wie --portio
  QX_PORTIO_DIRECT=1  direkter Portzugriff statt /dev/parportN (nur als Root)
  QX_SIM_BASE         Basisadresse des simulierten Quietrix, hexadezimal (Vorgabe 378)
  QX_SIM_STATE        Zustandsdatei des simulierten Quietrix
  APPDATA             Datenordner ist $APPDATA/Quietrix (sonst ~/.local/share/Quietrix)

Mit erhöhten Rechten (setuid, setgid, Fähigkeiten wie CAP_SYS_RAWIO) gilt keine
QX_-Variable, und --portio nimmt nur den Namen einer installierten Bibliothek.

Exit-Codes: 0 Ende, 1 Programm läuft bereits, 2 falsche Argumente,
3 Port-Bibliothek nicht ladbar, 4 Ausgabe nicht schreibbar, 5 Anzeige verloren
(geänderte Parametersätze gesichert), 6 geänderte Parametersätze konnten beim Ende
nicht gesichert werden, 7 kein Ordner für Parametersätze und Einstellungen (HOME),
128 + Signalnummer nach SIGTERM, SIGHUP oder SIGINT
(geänderte Parametersätze sind dann gesichert).</source>
        <translation>Configuration and service program for the Quietrix on the parallel port.

Environment:
  QX_PORTIO           Port library as --portio
  QX_PORTIO_DIRECT=1  direct port access instead of /dev/parportN (root only)
  QX_SIM_BASE         Base address of the simulated Quietrix, hexadecimal (default 378)
  QX_SIM_STATE        State file of the simulated Quietrix
  APPDATA             Data folder is $APPDATA/Quietrix (else ~/.local/share/Quietrix)

With raised privileges (setuid, setgid, capabilities such as CAP_SYS_RAWIO) no
QX_ variable applies, and --portio takes only the name of an installed library.

Exit codes: 0 end, 1 program already running, 2 wrong arguments,
3 port library cannot be loaded, 4 output cannot be written, 5 display lost
(changed parameter sets saved), 6 changed parameter sets could not be saved
at the end, 7 no folder for parameter sets and settings (HOME),
128 + signal number after SIGTERM, SIGHUP or SIGINT
(changed parameter sets are saved then).</translation>
    </message>
    <message>
        <source>Die Ausgabe kann nicht geschrieben werden.</source>
        <translation>The output cannot be written.</translation>
    </message>
    <message>
        <source>Es gibt keinen Ordner für die Parametersätze und Einstellungen: HOME ist nicht gesetzt (oder ist /), und APPDATA, XDG_DATA_HOME und XDG_CONFIG_HOME nennen keinen. Das Programm endet, damit keine Änderung verloren geht.</source>
        <translation>There is no folder for the parameter sets and settings: HOME is not set (or is /), and APPDATA, XDG_DATA_HOME and XDG_CONFIG_HOME name none. The program ends so that no change is lost.</translation>
    </message>
    <message>
        <source>Die Spurdatei &quot;%1&quot; wird gerade von einem anderen Programm geschrieben; sie bleibt, wie sie ist.</source>
        <translation>The trace file &quot;%1&quot; is being written by another program; it is left as it is.</translation>
    </message>
    <message>
        <source>Das Programm läuft mit erhöhten Rechten: es lädt keine Plugins aus -platformpluginpath.</source>
        <translation>The program runs with raised privileges: it loads no plugins from -platformpluginpath.</translation>
    </message>
</context>
<context>
    <name>Qxctl</name>
    <message>
        <source>Option %1 braucht einen Wert</source>
        <translation>Option %1 needs a value</translation>
    </message>
    <message>
        <source>Fehler: </source>
        <translation>Error: </translation>
    </message>
    <message>
        <source>Kein Befehl angegeben (qxctl --help zeigt die Befehle)</source>
        <translation>No command given (qxctl --help lists the commands)</translation>
    </message>
    <message>
        <source>Ungültige Basisadresse &quot;%1&quot; (hexadezimal, z. B. 378)</source>
        <translation>Invalid base address &quot;%1&quot; (hexadecimal, e.g. 378)</translation>
    </message>
    <message>
        <source>Die Protokollzeile kann nicht in &quot;%1&quot; geschrieben werden (Ergebnis: %2)</source>
        <translation>The log line cannot be written to &quot;%1&quot; (result: %2)</translation>
    </message>
    <message>
        <source>Die Spurdatei &quot;%1&quot; ist unvollständig: nicht jede Zeile konnte geschrieben werden</source>
        <translation>The trace file &quot;%1&quot; is incomplete: not every line could be written</translation>
    </message>
    <message>
        <source>--portio braucht den Namen oder Pfad einer Port-Bibliothek</source>
        <translation>--portio needs the name or path of a port library</translation>
    </message>
    <message>
        <source>Unbekannte Option &quot;%1&quot;</source>
        <translation>Unknown option &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--simulate und --portio schließen einander aus.</source>
        <translation>--simulate and --portio exclude each other.</translation>
    </message>
    <message>
        <source>Unbekannter Befehl &quot;%1&quot;</source>
        <translation>Unknown command &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Option %1 nimmt keinen Wert</source>
        <translation>Option %1 takes no value</translation>
    </message>
    <message>
        <source>Aufruf: qxctl [--simulate | --portio NAME|PFAD] [--port HEX] [--json] [--yes] [--trace DATEI] [--log DATEI] BEFEHL ...

Der Quietrix von der Kommandozeile.

Optionen:
  --simulate          Mit dem simulierten Quietrix arbeiten (= --portio sim).
  --portio NAME|PFAD  Port-Bibliothek: libqxportio_NAME.so oder eine Datei.
  --port HEX          Basisadresse der Schnittstelle, z. B. 378 (sonst aus Qxsetup.Ini).
  --json              Ausgabe als JSON, ein Objekt je Zeile.
  --yes               Jede Frage von flash und primary mit Ja beantworten.
  --log DATEI         Für jedes serial, flash, primary und load-set eine CSV-Zeile
                      anhängen: Zeit, Seriennummer, Programmversion vorher und
                      nachher, Befehl, Ergebnis.
  --trace DATEI       Jeden Rahmen mit Zeit, Antwort, Prüfergebnis, Versuchen und
                      Resynchronisationstakten in DATEI protokollieren.
  --help              Diese Hilfe.
  --version           Die Programmversion.

Die Optionen dürfen vor oder nach dem Befehl stehen, die eines Befehls (--count,
--file, -o) nach seinem Namen. Nach -- ist kein Wort mehr eine Option, etwa für
einen Namen mit - am Anfang: qxctl load-set -- -werk.par
Der Wert einer langen Option darf mit = angehängt stehen: --port=378.

Befehle:
  info                Anwesenheit, Programm- und Modulversion, Seriennummer,
                      die fünf Statuswörter und drei Potentiometer roh.
  get [NAME...]       Parameter mit Wert und Beschriftung (ohne NAME: alle).
  set --file DATEI    Die Zeilen NAME=WERT der Datei setzen.
  set NAME=WERT...    Parameter setzen; WERT ist die Beschriftung ohne Leerzeichen
                      am Rand oder ihre Nummer, ein Pegel 0 bis 63 (sofort
                      permanent gespeichert).
  live [--count N]    Die Live-Werte alle 100 ms, eine Zeile je Messung.
  serial N            Die Seriennummer (0..16383) schreiben, beide Register geprüft.
  load-set NAME|DATEI.par
                      Parametersatz zum Quietrix übertragen, Pegel permanent
                      speichern. NAME: ein Satz der Liste im Datenordner.
  save-set NAME|DATEI.par
                      Die Einstellungen vom Quietrix in den Parametersatz schreiben.
  test memory|checksum|length|tmp-compare|prg-compare
                      Speichertest, Checksumme Flash, Programmlänge, Flash-Tmp- oder
                      Flash-Programm-Vergleich; Rückgabewert 1 auch bei Checksumme
                      ungleich 0 und bei ungleichen Speichern.
  dump flash|memory [-o DATEI]
                      Flash- oder Memory-Dump im Textformat des Dump-Fensters;
                      mit -o in DATEI (nur vollständig).
  flash DATEI.dsp     Programmübertragung: Fragen (J/N) am Terminal (ohne Terminal nur
                      mit --yes), Fortschritt auf stderr; Strg+C bricht nach dem
                      laufenden Wort ab (Rückgabewert 1).
  primary DATEI.dsp   Primärinitialisierung eines Geräts ohne lauffähiges Programm.
  check [--count N]   Verbindung prüfen: Port-Bibliothek, Kernel, Zugriff, Belegung,
                      Gerät (N Austausche, sonst 50) und Rechner, je Problem die
                      Abhilfe; Rückgabewert wie bei den anderen Befehlen.

Parameter: ausgang, mikro1, mikro2, ausgangsbereich, mikrofonauswahl, elektret1,
  elektret2, absorberwirkung, multifunktion, zusatzfunktion, vox-schwelle,
  vox-haltezeit, gala-anhebung, messtonpegel, gala-steuergeschwindigkeit,
  gala-kopplung, agc, hochpass, tiefpass.

Rückgabewerte: 0 Erfolg, 1 Geräte- oder Verbindungsfehler, 2 falscher Aufruf,
  3 Port-Bibliothek nicht ladbar, 4 Dateifehler, 5 Schnittstelle belegt.

Umgebung:
  QX_PORTIO           Port-Bibliothek wie --portio

Mit erhöhten Rechten (setuid, setgid, Fähigkeiten wie CAP_SYS_RAWIO) gilt keine
QX_-Variable, und --portio nimmt nur den Namen einer installierten Bibliothek.
</source>
        <translation>Usage: qxctl [--simulate | --portio NAME|PATH] [--port HEX] [--json] [--yes] [--trace FILE] [--log FILE] COMMAND ...

The Quietrix from the command line.

Options:
  --simulate          Work with the simulated Quietrix (= --portio sim).
  --portio NAME|PATH  Port library: libqxportio_NAME.so or a file.
  --port HEX          Base address of the port, e.g. 378 (else from Qxsetup.Ini).
  --json              Output as JSON, one object per line.
  --yes               Answer every question of flash and primary with yes.
  --log FILE          For each serial, flash, primary and load-set append a CSV line:
                      time, serial number, program version before and after,
                      command, result.
  --trace FILE        Log every frame with time, answer, check result, attempts and
                      resynchronisation pulses in FILE.
  --help              This help.
  --version           The program version.

Options may stand before or after the command, a command&apos;s own (--count, --file,
-o) after its name. After -- no word is an option, e.g. for a name starting
with -: qxctl load-set -- -werk.par
A long option&apos;s value may be attached with =: --port=378.

Commands:
  info                Presence, program and module version, serial number,
                      the five status words and three potentiometers raw.
  get [NAME...]       Parameters with value and caption (without NAME: all).
  set --file FILE     Set the lines NAME=VALUE of the file.
  set NAME=VALUE...   Set parameters; VALUE is the caption without surrounding
                      spaces or its number, a level 0 to 63 (stored
                      permanently at once).
  live [--count N]    The live values every 100 ms, one line per reading.
  serial N            Write the serial number (0..16383), both registers checked.
  load-set NAME|FILE.par
                      Transfer a parameter set to the Quietrix, store the levels
                      permanently. NAME: a set of the list in the data folder.
  save-set NAME|FILE.par
                      Write the settings of the Quietrix into the parameter set.
  test memory|checksum|length|tmp-compare|prg-compare
                      Memory test, flash checksum, program length, flash-tmp or
                      flash-program comparison; exit status 1 also for a checksum
                      other than 0 and for memories that differ.
  dump flash|memory [-o FILE]
                      Flash or memory dump in the text format of the dump window;
                      with -o into FILE (only when complete).
  flash FILE.dsp      Program transfer: questions (Y/N) on the terminal (without a
                      terminal only with --yes), progress on stderr; Ctrl+C stops
                      after the current word (exit status 1).
  primary FILE.dsp    Primary initialisation of a device without a working program.
  check [--count N]   Check the connection: port library, kernel, access, claim,
                      device (N exchanges, else 50) and machine, with the fix for
                      each problem; exit codes as for the other commands.

Parameters: ausgang, mikro1, mikro2, ausgangsbereich, mikrofonauswahl, elektret1,
  elektret2, absorberwirkung, multifunktion, zusatzfunktion, vox-schwelle,
  vox-haltezeit, gala-anhebung, messtonpegel, gala-steuergeschwindigkeit,
  gala-kopplung, agc, hochpass, tiefpass.

Exit status: 0 success, 1 device or connection error, 2 wrong usage,
  3 port library cannot be loaded, 4 file error, 5 port in use.

Environment:
  QX_PORTIO           Port library as --portio

With raised privileges (setuid, setgid, capabilities such as CAP_SYS_RAWIO) no
QX_ variable applies, and --portio takes only the name of an installed library.
</translation>
    </message>
    <message>
        <source>Die Spurdatei &quot;%1&quot; wird gerade von einem anderen Programm geschrieben; sie bleibt, wie sie ist.</source>
        <translation>The trace file &quot;%1&quot; is being written by another program; it is left as it is.</translation>
    </message>
</context>
<context>
    <name>ReglerInputUnit</name>
    <message>
        <source>Elektret</source>
        <translation>Electret</translation>
    </message>
    <message>
        <source> (Hilfe: Selektieren/F1)</source>
        <translation> (help: Select/F1)</translation>
    </message>
</context>
<context>
    <name>ReglerOutputUnit</name>
    <message>
        <source>Pegelsteller Ausgangspegel</source>
        <translation>Level control output level</translation>
    </message>
    <message>
        <source>Pegeleinstellung numerisch Ausgangspegel</source>
        <translation>Numeric output level</translation>
    </message>
    <message>
        <source>Bereich</source>
        <translation>Range</translation>
    </message>
</context>
<context>
    <name>Rules</name>
    <message>
        <source>zusatzfunktion=Pilotton 3180Hz ist nicht wählbar, solange vox-schwelle &quot;Aus&quot; ist</source>
        <translation>zusatzfunktion=Pilotton 3180Hz cannot be chosen while vox-schwelle is &quot;Aus&quot;</translation>
    </message>
    <message>
        <source>multifunktion=Mikrofonauswahl ist nur wählbar, solange mikrofonauswahl &quot;Mikro1 oder Mikro2&quot; ist</source>
        <translation>multifunktion=Mikrofonauswahl can only be chosen while mikrofonauswahl is &quot;Mikro1 oder Mikro2&quot;</translation>
    </message>
    <message>
        <source>%1=%2 ist nicht wählbar</source>
        <translation>%1=%2 cannot be chosen</translation>
    </message>
</context>
<context>
    <name>SchiebereglerUnit</name>
    <message>
        <source> (Hilfe: Selektieren/F1)</source>
        <translation> (help: Select/F1)</translation>
    </message>
</context>
<context>
    <name>SchnittstelleUnit</name>
    <message>
        <source>Das Adressfeld muss eine korrekte Adresse enthalten!<byte value="xd"/>Detaillierte Informationen erhalten Sie über die Hilfe-Taste.</source>
        <translation>The address field must hold a valid address!<byte value="xd"/>The Help button gives details.</translation>
    </message>
    <message>
        <source>&amp;Übernehmen</source>
        <translation>&amp;Apply</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>ServiceChecks</name>
    <message>
        <source>Ergebnis Speichertest: </source>
        <translation>Memory test result: </translation>
    </message>
    <message>
        <source>Crc Flash: </source>
        <translation>Flash CRC: </translation>
    </message>
    <message>
        <source>Programmspeicherlänge: </source>
        <translation>Program memory length: </translation>
    </message>
    <message>
        <source>Verbindungsfehler zum Quietrix</source>
        <translation>Connection error to the Quietrix</translation>
    </message>
    <message>
        <source> - Vergleich bei Adresse </source>
        <translation> - comparison at address </translation>
    </message>
    <message>
        <source> abgebrochen</source>
        <translation> cancelled</translation>
    </message>
    <message>
        <source>Speicher verschieden ab Adresse: </source>
        <translation>Memory differs from address: </translation>
    </message>
    <message>
        <source>Vergleich bei Adresse </source>
        <translation>Comparison at address </translation>
    </message>
    <message>
        <source>Ende </source>
        <translation>End </translation>
    </message>
    <message>
        <source>Speichervergleich OK, bis zur Adresse: </source>
        <translation>Memory comparison OK, up to address: </translation>
    </message>
</context>
<context>
    <name>ServiceUnit</name>
    <message>
        <source>Seriennummer eingeben (0..16383)</source>
        <translation>Enter the serial number (0..16383)</translation>
    </message>
    <message>
        <source>Ergebnis: </source>
        <translation>Result: </translation>
    </message>
    <message>
        <source>&apos; ist kein gültiger ganzzahliger Wert</source>
        <translation>&apos; is not a valid integer</translation>
    </message>
    <message>
        <source>Zu hohe Seriennummer (max. 16383)</source>
        <translation>Serial number too high (max. 16383)</translation>
    </message>
    <message>
        <source>Die Seriennummer wurde fehlerhaft übertragen !</source>
        <translation>The serial number was not transferred correctly!</translation>
    </message>
    <message>
        <source>ACHTUNG! Seriennummer sollte nicht verändert werden<byte value="xd"/>Trotzdem fortfahren ?</source>
        <translation>WARNING! The serial number should not be changed<byte value="xd"/>Continue anyway?</translation>
    </message>
    <message>
        <source>Die neue Seriennummer &quot;%1&quot; wurde erfolgreich übertragen !</source>
        <translation>The new serial number &quot;%1&quot; was transferred successfully!</translation>
    </message>
    <message>
        <source>Abgebrochen</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>Die Seriennummer wurde nicht übertragen: abgebrochen.</source>
        <translation>The serial number was not transferred: cancelled.</translation>
    </message>
    <message>
        <source>Nicht ausgeführt: Die Servicebefehle arbeiten nur mit dem Quietrix, nicht mit einem Parametersatz</source>
        <translation>Not run: the service commands work only with the Quietrix, not with a parameter set</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>%1 ist kein eigener, nur für Sie beschreibbarer Ordner; der Schutz vor einem zweiten Programmstart fehlt.</source>
        <translation>%1 is not a folder of your own that only you can write; there is no guard against a second start of the program.</translation>
    </message>
</context>
<context>
    <name>SystemInfo</name>
    <message>
        <source>Linux (Version unbekannt)</source>
        <translation>Linux (version unknown)</translation>
    </message>
</context>
<context>
    <name>TIni</name>
    <message>
        <source>LPT1: 0378</source>
        <translation>LPT1: 0378</translation>
    </message>
    <message>
        <source>LPT2: 0278</source>
        <translation>LPT2: 0278</translation>
    </message>
    <message>
        <source>PC-Card: FED8 (W2000/XP)</source>
        <translation>PC-Card: FED8 (W2000/XP)</translation>
    </message>
    <message>
        <source>PC-Card: 1420 (W98/ME)</source>
        <translation>PC-Card: 1420 (W98/ME)</translation>
    </message>
    <message>
        <source>PC-Card: individuelle Adresse</source>
        <translation>PC-Card: own address</translation>
    </message>
    <message>
        <source>Fehler bei Lesen von Qxsetup.Ini!</source>
        <translation>Error reading Qxsetup.Ini!</translation>
    </message>
    <message>
        <source>Fehler bei Schreiben von Qxsetup.Ini!</source>
        <translation>Error writing Qxsetup.Ini!</translation>
    </message>
    <message>
        <source>%1 ist größer als 64 KiB und keine Einstellungsdatei.</source>
        <translation>%1 is larger than 64 KiB and no settings file.</translation>
    </message>
</context>
<context>
    <name>TSendReceive</name>
    <message>
        <source>QueryPerformanceFrequency - fehlgeschlagen</source>
        <translation>QueryPerformanceFrequency - failed</translation>
    </message>
    <message>
        <source>Fehler Im Quietrix: Potentiometer für <byte value="xd"/>%1entspricht nicht dem Vorgabewert</source>
        <translation>Error in the Quietrix: potentiometer for <byte value="xd"/>%1does not match the set value</translation>
    </message>
    <message>
        <source>Permanente Abspeicherung für das Potentiometer <byte value="xd"/>%1ist fehlgeschlagen</source>
        <translation>Permanent store for the potentiometer <byte value="xd"/>%1failed</translation>
    </message>
    <message>
        <source>Entweder ist der Quietrix nicht angeschlossen <byte value="xd"/>oder es liegt ein Übertragungsfehler vor. In diesem Fall wiederholen Sie bitte den letzten Vorgang!</source>
        <translation>Either the Quietrix is not connected <byte value="xd"/>or a transfer error occurred. In that case please repeat the last step!</translation>
    </message>
</context>
<context>
    <name>TreeViewUnit</name>
    <message>
        <source>Setupeinstellungen Quietrix</source>
        <translation>Quietrix setups</translation>
    </message>
    <message>
        <source>Setupeinstellungen</source>
        <translation>Setups</translation>
    </message>
    <message>
        <source>Die Liste wurde neu erstellt</source>
        <translation>The list was rebuilt</translation>
    </message>
    <message>
        <source>Dateiname ungültig</source>
        <translation>Invalid file name</translation>
    </message>
    <message>
        <source>Parameterdatei neu erstellen</source>
        <translation>Create parameter file</translation>
    </message>
    <message>
        <source>Parameterdatei umbenennen</source>
        <translation>Rename parameter file</translation>
    </message>
    <message>
        <source>Knoteneinstellungen sichern..</source>
        <translation>Saving the set..</translation>
    </message>
    <message>
        <source>Programm wird beendet.</source>
        <translation>The program is closing.</translation>
    </message>
    <message>
        <source>Daten verwalten (Hilfe: Selektieren/F1)</source>
        <translation>Manage data (help: Select/F1)</translation>
    </message>
    <message>
        <source>&quot; bereits vorhanden, wählen Sie bitte eine andere Bezeichnung!</source>
        <translation>&quot; already exists, please choose another name!</translation>
    </message>
    <message>
        <source>Wollen Sie wirklich den Eintrag &quot;</source>
        <translation>Do you really want to remove the entry &quot;</translation>
    </message>
    <message>
        <source>&quot; aus der Liste löschen?</source>
        <translation>&quot; from the list?</translation>
    </message>
    <message>
        <source> konnte nicht gelesen werden!<byte value="xd"/><byte value="xd"/></source>
        <translation> could not be read!<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source><byte value="xd"/>Fehler beim Schreiben der Knotendatei<byte value="xd"/></source>
        <translation><byte value="xd"/>Error writing the tree file<byte value="xd"/></translation>
    </message>
    <message>
        <source>Diese Anzeige ab dem nächsten Mal unterdrücken? </source>
        <translation>Suppress this message from next time on? </translation>
    </message>
    <message>
        <source>Der Eintrag &quot;%1&quot; der Liste wird übergangen: sein Name kann kein Dateiname im Ordner &quot;Parameter&quot; sein.<byte value="xd"/>%2</source>
        <translation>The entry &quot;%1&quot; in the list is skipped: its name cannot be a file name in the folder &quot;Parameter&quot;.<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Der Parametersatz &quot;%1&quot; wurde außerhalb des Programms geändert. Überschreiben?<byte value="xd"/><byte value="xd"/>&quot;Ja&quot; speichert die Einstellungen dieses Fensters.<byte value="xd"/>&quot;Nein&quot; übernimmt die geänderte Datei; die Einstellungen dieses Fensters werden als Parametersatz &quot;%2&quot; gesichert.</source>
        <translation>The parameter set &quot;%1&quot; was changed outside the program. Overwrite?<byte value="xd"/><byte value="xd"/>&quot;Yes&quot; saves the settings of this window.<byte value="xd"/>&quot;No&quot; takes the changed file; the settings of this window are saved as parameter set &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Der Parametersatz &quot;%1&quot; wurde außerhalb des Programms geändert; die Einstellungen dieses Fensters wurden als Parametersatz &quot;%2&quot; gesichert.</source>
        <translation>The parameter set &quot;%1&quot; was changed outside the program; the settings of this window were saved as parameter set &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Der Name &quot;%1&quot; ist zu lang für einen Dateinamen im Ordner &quot;Parameter&quot;; wählen Sie bitte einen kürzeren.</source>
        <translation>The name &quot;%1&quot; is too long for a file name in the folder &quot;Parameter&quot;; please choose a shorter one.</translation>
    </message>
    <message>
        <source>Die Liste der Parametersätze %1 ist größer als 1 MiB und wird nicht gelesen.</source>
        <translation>The list of parameter sets %1 is larger than 1 MiB and is not read.</translation>
    </message>
    <message>
        <source>Die Liste der Parametersätze %1 kann nicht gelesen werden.</source>
        <translation>The list of parameter sets %1 cannot be read.</translation>
    </message>
    <message>
        <source>Sie bleibt unverändert, bis sich die Liste ändert; dann wird sie als &quot;QXTree.par.beschaedigt&quot; aufbewahrt.</source>
        <translation>It stays unchanged until the list changes; then it is kept as &quot;QXTree.par.beschaedigt&quot;.</translation>
    </message>
    <message>
        <source>Die Liste %1 kann nicht als &quot;QXTree.par.beschaedigt&quot; aufbewahrt werden; die neue Liste wird nicht gespeichert.</source>
        <translation>The list %1 cannot be kept as &quot;QXTree.par.beschaedigt&quot;; the new list is not saved.</translation>
    </message>
    <message>
        <source>Die Liste der Parametersätze wurde außerhalb des Programms geändert. Überschreiben?<byte value="xd"/><byte value="xd"/>&quot;Nein&quot; lässt die geänderte Liste stehen und fügt ihr die Parametersätze dieses Fensters an, die ihr fehlen; die Liste dieses Fensters wird als &quot;QXTreeKopie.par&quot; im selben Ordner gesichert.</source>
        <translation>The list of parameter sets was changed outside the program. Overwrite?<byte value="xd"/><byte value="xd"/>&quot;No&quot; keeps the changed list and adds the sets of this window it lacks; the list of this window is saved as &quot;QXTreeKopie.par&quot; in the same folder.</translation>
    </message>
    <message>
        <source>Die Datei dieses Parametersatzes ist beschädigt; er zeigt die Grundeinstellungen. Die Datei bleibt, wie sie ist, bis Sie den Satz ändern; dann wird sie als &quot;…beschaedigt&quot; aufbewahrt.</source>
        <translation>The file of this parameter set is damaged; the set shows the defaults. The file stays as it is until you change the set; then it is kept as &quot;…beschaedigt&quot;.</translation>
    </message>
    <message>
        <source>Die beschädigte Datei %1 kann nicht aufbewahrt werden; der Parametersatz &quot;%2&quot; wird nicht gespeichert.</source>
        <translation>The damaged file %1 cannot be kept; the parameter set &quot;%2&quot; is not saved.</translation>
    </message>
    <message>
        <source>Die beschädigte Datei des Parametersatzes &quot;%1&quot; wurde als %2 aufbewahrt.</source>
        <translation>The damaged file of the parameter set &quot;%1&quot; was kept as %2.</translation>
    </message>
    <message>
        <source>Die Parametersätze &quot;%1&quot; können nicht in die Liste %2 eingetragen werden: sie kann nicht gelesen werden.</source>
        <translation>The parameter sets &quot;%1&quot; cannot be added to the list %2: it cannot be read.</translation>
    </message>
    <message>
        <source>&amp;Neuen Eintrag hinzufügen</source>
        <translation>&amp;Add a new entry</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Einstellungen &amp;zum Quietrix</source>
        <translation>Settings &amp;to the Quietrix</translation>
    </message>
    <message>
        <source>Einstellungen &amp;vom Quietrix</source>
        <translation>Settings &amp;from the Quietrix</translation>
    </message>
    <message>
        <source>Eintrag &amp;umbenennen</source>
        <translation>Re&amp;name entry</translation>
    </message>
    <message>
        <source>Eintrag &amp;entfernen</source>
        <translation>&amp;Remove entry</translation>
    </message>
    <message>
        <source>Parametersätze</source>
        <translation>Parameter sets</translation>
    </message>
</context>
<context>
    <name>UrlOpener</name>
    <message>
        <source>E-Mail-Programm</source>
        <translation>email program</translation>
    </message>
    <message>
        <source>Webbrowser</source>
        <translation>web browser</translation>
    </message>
    <message>
        <source>Die Adresse &quot;%1&quot; kann nicht geöffnet werden: Auf diesem Rechner ist kein %2 eingerichtet.</source>
        <translation>The address &quot;%1&quot; cannot be opened: no %2 is set up on this computer.</translation>
    </message>
</context>
<context>
    <name>VoxStatusUnit</name>
    <message>
        <source>Status:</source>
        <translation>Status:</translation>
    </message>
</context>
<context>
    <name>VoxUnit</name>
    <message>
        <source>Einstellung des Voxausganges (Hilfe: Selektieren/F1)</source>
        <translation>VOX output (help: Select/F1)</translation>
    </message>
</context>
</TS>
