#pragma once
// What a test leaves running fails that test, naming it, instead of acting
// inside whichever test runs next: a timer of a program window still
// counting (the edit-inactivity timer among them: a minute later it would
// cancel, or say it could not cancel, in another test's window). What is
// found is stopped, so the next test starts from what it sets up.
// Installed by the tests' main() as a listener that looks at the end of
// every test, once its fixture is gone.

namespace pruebas {

void vigilarRestosDePrueba();

}  // namespace pruebas
