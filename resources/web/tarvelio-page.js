// Loads Tarvelio into the page: checks what the browser must have, starts a new version that
// the service worker has wholly kept, downloads the program with its progress shown, then
// starts it on the page's canvas. Any failure leaves a short French message on the purple page
// instead of a blank one or a message that never changes.
(function () {
  "use strict";

  var programSize = @WASM_SIZE@; // bytes of tarvelio.wasm, for the progress bar
  var version = "@SITE_HASH@"; // this version of the site, the service worker's cache's name
  // Where the page hands the program it downloaded to the service worker's first installation,
  // which checks its digest before keeping it: a first visit downloads it once.
  var handOver = "tarvelio-handover";
  var screen = document.getElementById("screen");
  var status = document.getElementById("status");
  var message = document.getElementById("message");
  var progress = document.getElementById("progress");
  window.tarvelioVersion = version;

  function fail(text) {
    if (window.tarvelioState === "failed")
      return;
    screen.classList.add("hidden");
    status.classList.remove("hidden");
    status.classList.add("failed");
    message.textContent = text;
    window.tarvelioState = "failed";
  }

  function tell(text) {
    if (window.tarvelioState !== "failed")
      message.textContent = text;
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
  var updateReady = "Une nouvelle version de Tarvelio est prête : elle démarrera à la prochaine ouverture.";

  // Qt's browser platform sizes its canvas and its windows' images from devicePixelRatio, and
  // below 1 (a browser zoomed out, or such a screen) it drew only fragments, or nothing. It reads
  // 1 at least: the canvas then has a pixel for each CSS pixel, and the browser scales it down.
  (function atLeastOnePixelPerCssPixel() {
    var own = Object.getOwnPropertyDescriptor(window, "devicePixelRatio") ||
      (window.Window && Object.getOwnPropertyDescriptor(Window.prototype, "devicePixelRatio"));
    if (!own || !own.get || own.configurable === false)
      return;
    Object.defineProperty(window, "devicePixelRatio", {
      configurable: true,
      enumerable: own.enumerable,
      get: function () { return Math.max(1, own.get.call(window)); },
    });
  })();

  function announceUpdate() {
    var notice = document.getElementById("update");
    notice.textContent = updateReady;
    notice.classList.remove("hidden");
    notice.onclick = function () { notice.classList.add("hidden"); };
    window.tarvelioUpdate = "ready";
  }

  // A new version is wholly kept once its service worker is installed; while this version runs
  // it waits, and the pupil is told that it starts next time.
  function watchForUpdates(registration) {
    function watch(worker) {
      if (!worker)
        return;
      function installed() {
        if (worker.state === "installed" && navigator.serviceWorker.controller)
          announceUpdate();
      }
      worker.addEventListener("statechange", installed);
      installed();
    }
    watch(registration.waiting);
    watch(registration.installing);
    registration.addEventListener("updatefound", function () { watch(registration.installing); });
  }

  var workers = "serviceWorker" in navigator && window.isSecureContext !== false &&
    navigator.serviceWorker;
  // A new version that takes over while this one still loads is started in its place; once
  // this one runs, the pupil is told that the new one starts next time.
  if (workers) {
    workers.addEventListener("controllerchange", function () {
      if (window.tarvelioState === "running")
        announceUpdate();
      else if (window.tarvelioState === "loading")
        location.reload();
    });
  }
  var register = function () {
    if (!workers)
      return;
    workers.register("sw.js").then(watchForUpdates).catch(function () {});
    workers.ready.then(function () {
      if (window.caches)
        caches.delete(handOver).catch(function () {});
    });
  };

  // At the start, a new version that waits, wholly kept, replaces this one: the page reloads
  // into it. Should it not take over, this version starts as it is.
  function startTheNewVersionIfReady() {
    if (!workers || !workers.controller)
      return Promise.resolve();
    return workers.getRegistration().then(function (registration) {
      var waiting = registration && registration.waiting;
      if (!waiting)
        return;
      return new Promise(function (resolve) {
        waiting.addEventListener("statechange", function () {
          if (waiting.state === "redundant")
            resolve();
        });
        setTimeout(resolve, 10000);
        tell("Démarrage de la nouvelle version de Tarvelio…");
        waiting.postMessage("start");
      });
    }).catch(function () {});
  }

  // The program's bytes, read as they come so that the bar moves (the server may compress
  // them: the bytes counted are those of the program itself). The address names this version,
  // so that no cache between the server and the page gives another version's program.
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

  // The first visit, which no service worker serves yet, hands the downloaded program over to
  // the one it then installs; later visits read it from the service worker's cache.
  function handOverAndRegister(bytes) {
    if (!workers || workers.controller || !window.caches)
      return Promise.resolve(register());
    return caches.open(handOver).then(function (cache) {
      return cache.put("tarvelio.wasm", new Response(bytes, {
        headers: { "Content-Type": "application/wasm" } }));
    }).catch(function () {}).then(register);
  }

  function load() {
    var compiled = download("tarvelio.wasm?v=" + version).then(function (bytes) {
      tell("Démarrage de Tarvelio…");
      progress.value = 100;
      handOverAndRegister(bytes);
      return WebAssembly.compile(bytes);
    });
    var script = loadScript("tarvelio.js?v=" + version);
    return Promise.all([compiled, script]).then(function (results) {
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
          if (text.indexOf("Running") === 0 && window.tarvelioState !== "failed") {
            status.classList.add("hidden");
            window.tarvelioState = "running";
          }
        },
        print: function (text) { console.log(text); },
        printErr: function (text) { console.warn(text); },
        onAbort: function () { fail(stopped); },
        quit: function (code) { if (code !== 0) fail(stopped); },
      });
    }, function () {
      fail(downloadFailed);
    });
  }

  // An error thrown while the program starts ends the start with its message.
  window.addEventListener("error", function () {
    if (window.tarvelioState === "loading")
      fail(stopped);
  });
  window.addEventListener("unhandledrejection", function () {
    if (window.tarvelioState === "loading")
      fail(stopped);
  });

  window.tarvelioState = "loading";
  startTheNewVersionIfReady().then(function () {
    if (workers && workers.controller)
      register();
    return load();
  }).catch(function () {
    fail(stopped);
  });
})();
