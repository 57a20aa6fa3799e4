// Runs in every page of the web renderer, in a world of its own. Links and the
// areas of image maps are not followed by the browser: a left click hands the
// target exactly as the page writes it to the viewer, which classifies it as the
// light renderer's clicks are; the pointer entering and leaving links is reported
// the same way. Messages go out as console lines that begin with "folio-page:".
(function () {
  'use strict';
  function say(message) { console.log('folio-page:' + JSON.stringify(message)); }
  function linkOf(event) {
    var node = event.target;
    if (node && node.nodeType !== 1) node = node.parentElement;
    return node && node.closest ? node.closest('a[href], area[href]') : null;
  }
  var hovered = '';
  document.addEventListener('click', function (event) {
    if (event.button !== 0) return;
    var link = linkOf(event);
    if (!link) return;
    event.preventDefault();
    event.stopPropagation();
    say({click: link.getAttribute('href')});
  }, true);
  document.addEventListener('auxclick', function (event) {
    if (linkOf(event)) event.preventDefault();
  }, true);
  document.addEventListener('mouseover', function (event) {
    var link = linkOf(event);
    var target = link ? link.getAttribute('href') : '';
    if (target === hovered) return;
    hovered = target;
    say({hover: target});
  }, true);
  document.addEventListener('mouseleave', function () {
    if (hovered === '') return;
    hovered = '';
    say({hover: ''});
  }, true);
})();
