#pragma once
// The order in which a description file's sections become objects, and where each
// one goes. It depends only on the sections' names, types and masters, so it is
// worked out before anything is created.
//
// 1. Form pass: the first section of type "form" (compared lower-cased) describes
//    the page; its name, lower-cased, is the page name.
// 2. Menu pass: every "pop_menu" section, in file order.
// 3. Object pass: the pending sections are walked with an index from 0. A section
//    whose master is empty or the page name (without regard to case) is created
//    on the page and, if it is a container, its children follow at once: every
//    pending section that names it as master (without regard to case), in file
//    order, each followed by its own children, depth first. The created sections
//    leave the pending list and the index stays as it was: it now points at the
//    section after the one created, or further on when children that stood before
//    it left the list too. A section whose master is something else is passed
//    over (the index advances). At the end of the list the walk starts again at 0.
//    Sections of type "none" and sections without a type create nothing and take no
//    place in the order. Sections whose master never becomes a container of this
//    file cannot be placed: they are listed as unplaced, in file order.
//    Further "form" sections are listed as extra forms and create nothing.
//
// A file whose sections follow their masters is thus created in file order, each
// container's children right after it. With a section before its master the
// order can differ from file order: for a, k (in p), p, q, z on the page the
// walk creates a, p, k, then z (the index that pointed at q before k left now
// points at z), and q after starting again at 0. Aligned siblings stack in this
// creation order.
//
// Without a "form" section there is no page name: sections with an empty master
// still go on the page (the engine's page, or the window when it has none), and
// every other section whose master is not a container of the file is unplaced.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace folio {

struct PlanSection {
  std::string name;    // section name, as written
  std::string type;    // "type" value, as written (compared lower-cased)
  std::string master;  // "master" value, as written
};

struct PlanStep {
  enum class Pass { Form, Menu, Object };
  Pass pass = Pass::Object;
  std::size_t section = 0;  // index into the sections given
  int parent = -1;          // index of the container section, or -1 for the page (or the window)
};

struct CreationPlan {
  std::vector<PlanStep> steps;
  std::vector<std::size_t> unplaced;    // sections whose master is never a container here
  std::vector<std::size_t> extraForms;  // "form" sections after the first
  bool hasForm = false;
  std::string pageName;  // the form's section name, lower-cased ("" without a form)
};

// Whether a type (lower-cased) makes a container: "panel", "parent_panel", "flash",
// "scroll_box".
bool IsContainerType(std::string_view lowerType);

CreationPlan PlanCreation(const std::vector<PlanSection>& sections);

}  // namespace folio
