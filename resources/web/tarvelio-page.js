// Loads Tarvelio into the page: checks what the browser must have, downloads the program with
// its progress shown, then starts it on the page's canvas. Any failure leaves a short French
// message on the purple page instead of a blank one.
(function () {
  "use strict";

  var programSize = @WASM_SIZE@; // bytes of tarvelio.wasm, for the progress bar
  var cacheName = "tarvelio-@SITE_HASH@"; // the service worker's cache of this version
  var screen = document.getElementById("screen");
  var status = document.getElementById("status");
  var message = document.getElementById("message");
  var progress = document.getElementById("progress");

  function fail(text) {
    screen.classList.add("hidden");
    status.classList.remove("hidden");
    status.classList.add("failed");
    message.textContent = text;
    window.tarvelioState = "failed";
  }

  function webAssemblyWorks() {
    return typeof WebAssembly === "object" && typeof WebAssembly.instantiate === "function" &&
      typeof WebAssembly.compile === "function";
  }

  function webGLWorks() {
    try {
      var canvas = document.createElement("canvas");
      return !!(window.WebGLRenderingContext &&
        (canvas.getContext("webgl") || canvas.getContext("experimental-webgl")));
    } catch (e) {
      return false;
    }
  }

  var unsupported = "Ce navigateur ne peut pas faire fonctionner Tarvelio : il lui manque ";
  var advice = ". Essayez un navigateur récent (Firefox, Chrome, Edge ou Safari) à jour.";
  if (!webAssemblyWorks()) {
    fail(unsupported + "WebAssembly" + advice);
    return;
  }
  if (!webGLWorks()) {
    fail(unsupported + "WebGL" + advice);
    return;
  }
  var downloadFailed = "Tarvelio n’a pas pu être téléchargé. Vérifiez la connexion, puis rechargez la page.";
  var stopped = "Tarvelio s’est arrêté. Rechargez la page pour le relancer.";

  // Every file of the site is kept by the service worker: the next visits work offline.
  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("sw.js").catch(function () {});
  }

  // The program's bytes, read as they come so that the bar moves (the server may compress
  // them: the bytes counted are those of the program itself).
  function download(url) {
    return fetch(url).then(function (response) {
      if (!response.ok)
        throw new Error(url + ": " + response.status);
      if (!response.body || !response.body.getReader)
        return response.arrayBuffer().then(function (buffer) { return new Uint8Array(buffer); });
      var reader = response.body.getReader();
      var bytes = new Uint8Array(programSize);
      var received = 0;
      function next() {
        return reader.read().then(function (chunk) {
          if (chunk.done)
            return received === bytes.length ? bytes : bytes.slice(0, received);
          if (received + chunk.value.length > bytes.length) {
            var larger = new Uint8Array(Math.max(bytes.length * 2, received + chunk.value.length));
            larger.set(bytes.subarray(0, received));
            bytes = larger;
          }
          bytes.set(chunk.value, received);
          received += chunk.value.length;
          progress.value = Math.min(100, Math.floor(100 * received / programSize));
          return next();
        });
      }
      return next();
    });
  }

  function loadScript(url) {
    return new Promise(function (resolve, reject) {
      var script = document.createElement("script");
      script.src = url;
      script.onload = resolve;
      script.onerror = function () { reject(new Error(url)); };
      document.body.appendChild(script);
    });
  }

  window.tarvelioState = "loading";
  var compiled = download("tarvelio.wasm").then(function (bytes) {
    message.textContent = "Démarrage de Tarvelio…";
    progress.value = 100;
    // Kept for the next visits, offline ones among them, without a second download.
    if (window.caches) {
      caches.open(cacheName).then(function (cache) {
        return cache.match("tarvelio.wasm").then(function (kept) {
          if (!kept)
            return cache.put("tarvelio.wasm", new Response(bytes, {
              headers: { "Content-Type": "application/wasm" } }));
        });
      }).catch(function () {});
    }
    return WebAssembly.compile(bytes);
  });
  Promise.all([compiled, loadScript("tarvelio.js")]).then(function (results) {
    var module = results[0];
    return createQtAppInstance({
      qtContainerElements: [screen],
      instantiateWasm: function (imports, done) {
        WebAssembly.instantiate(module, imports).then(function (instance) {
          done(instance, module);
        }, function () { fail(stopped); });
        return {};
      },
      locateFile: function (name) { return name; },
      setStatus: function (text) {
        if (text.indexOf("Running") === 0) {
          status.classList.add("hidden");
          window.tarvelioState = "running";
        }
      },
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
      onAbort: function () { fail(stopped); },
      quit: function (code) { if (code !== 0) fail(stopped); },
    });
  }).catch(function () {
    if (window.tarvelioState !== "failed")
      fail(downloadFailed);
  });
})();
